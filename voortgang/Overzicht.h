#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Opslag;

// What the parents' view shows of one child, read from the record without any widget.
struct Overzicht {
    static constexpr int dagen = 30;
    static constexpr int weken = 8;
    // A share is told only from this many first answers on.
    static constexpr int genoeg = 20;

    struct Telling {
        int aantal = 0;
        int goed = 0;
        int procent() const { return aantal ? (200 * goed + aantal) / (2 * aantal) : 0; }
    };

    QList<int> sommenPerDag;                     // the last `dagen` days, oldest first
    Telling zonderOnthouden, metOnthouden;       // first answers, the last `dagen` days
    QList<Telling> perKolom = QList<Telling>(5); // index 0 = units
    int vergeten = 0;               // wrong digits one off the right one in a column with a carry coming in
    int foutenMetOnthouden = 0;     // all wrong digits in such columns
    QList<double> mediaanMsPerWeek; // the last `weken` weeks, oldest first; -1 without answers
    bool gelezen = true;            // false when the record failed on the way (a damaged page)

    // The most telling mistake in column addition: the carry coming in forgotten (one more) or added
    // once too often (one less), counted round the ten digits.
    static bool onthoudenVergeten(int gegeven, int juist, bool onthoudenIn);
    // The names in the record, the one who played last first; `gelezen` false when the record failed.
    static QStringList spelers(Opslag& opslag, bool* gelezen = nullptr);
    static Overzicht lees(Opslag& opslag, const QString& speler, QDate vandaag);
    // The same from any database with these tables: this computer's store or the class database.
    static QStringList spelers(QSqlDatabase db, bool* gelezen = nullptr);
    static Overzicht lees(QSqlDatabase db, const QString& speler, QDate vandaag);

    // One line of the class list: a child's first answers, without and with a carry coming in.
    struct Kind {
        QString speler;
        Telling zonderOnthouden, metOnthouden;
    };
    // Every child in the record, by name; `gelezen` false when the record failed.
    static QList<Kind> klas(QSqlDatabase db, bool* gelezen = nullptr);
    // One plain sentence naming the weakest kind of column, or saying what is still missing for one.
    QString zin() const;
    // Removes every row of one child (Wisser::wis, which also says why not).
    static bool wis(Opslag& opslag, const QString& speler);
};
