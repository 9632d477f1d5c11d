#pragma once

#include "Buiten.h"
#include "Schatting.h"
#include "Tijdvakken.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Opslag;

// What the parents' and the teacher's views show, read from a record without any widget: this
// computer's store or the class database, which have the same tables.
struct Overzicht {
    // Fewer first answers than this tell nothing yet: such a share is shown as "te weinig", never
    // named the weakest or the best, and sorted after every told share. One answer more or less
    // moves a share of ten by ten points, which is as far as a parent should trust it.
    static constexpr int genoeg = 10;
    // From this share of right first answers a kind goes well; below it, it is hard. One limit, so
    // that the words and the colours agree.
    static constexpr int goedVanaf = 80;

    struct Telling {
        int aantal = 0;
        int goed = 0;
        int procent() const { return aantal ? (200 * goed + aantal) / (2 * aantal) : 0; }
        bool telt() const { return aantal >= genoeg; }
        // "78 % · 41", "te weinig · 3", "geen".
        QString tekst() const;
        Telling& operator+=(const Telling& t);
    };

    // The kinds of column a parent reads about: without and with a carry coming in, then each
    // column from the units up. One list, in this order, for every chart, table and sentence.
    static constexpr int soorten = 7;
    static QString soortNaam(int soort);
    struct Soorten {
        QList<Telling> per = QList<Telling>(soorten);
        void tel(bool onthoudenIn, int kolom, const Telling& t);
        const Telling& zonderOnthouden() const { return per.at(0); }
        const Telling& metOnthouden() const { return per.at(1); }
    };

    using Buiten = ::Buiten;

    QString speler;
    Tijdvakken::Periode periode = Tijdvakken::Periode::DertigDagen;
    QDate van, tot;       // the days the figures cover
    QDate laatstGespeeld; // whenever that was; invalid when never
    int sommen = 0;       // solved in the period
    int antwoorden = 0;   // first answers in the period
    Tijdvakken::Indeling sommenIndeling;
    QList<int> sommenPer; // solved sums in each part of `sommenIndeling`
    Tijdvakken::Indeling weekIndeling;
    QList<Soorten> voortgangPer; // first answers in each part of `weekIndeling`
    Soorten soort;               // first answers in the period
    int vergeten = 0;            // wrong digits one off the right one in a column with a carry coming in
    int foutenMetOnthouden = 0;  // all wrong digits in such columns
    bool gelezen = true;         // false when the record failed on the way (a damaged page)
    Schatting schatting;         // read by this computer's reader alone: the class keeps no model
    Buiten buiten;               // of this child: out of range in the period read or in time, and dated after today
    bool vanKlas = false;        // read from the class database

    // The most telling mistake in column addition: the carry coming in forgotten (one more) or added
    // once too often (one less), counted round the ten digits.
    static bool onthoudenVergeten(int gegeven, int juist, bool onthoudenIn);
    static Overzicht lees(QSqlDatabase db, const QString& speler, Tijdvakken::Periode p, QDate vandaag);
    // The figures of a record that could not be opened.
    static Overzicht ongelezen(const QString& speler, Tijdvakken::Periode p);

    // One child in a list of children: the last day played and, for the class table, the figures.
    struct Kind {
        QString speler;
        QDate laatstGespeeld;
        int sommen = 0;
        Soorten soort;
    };
    // The names alone, the one who played last first; `gelezen` false when the record failed.
    static QList<Kind> spelers(QSqlDatabase db, bool* gelezen = nullptr);
    // Every child, by name, with the figures of the period.
    static QList<Kind> klas(QSqlDatabase db, Tijdvakken::Periode p, QDate vandaag, bool* gelezen = nullptr,
                            Buiten* buiten = nullptr);
    // How much of one child the record holds.
    struct Omvang {
        int antwoorden = 0;
        int sommen = 0;
    };
    static Omvang omvang(QSqlDatabase db, const QString& speler);
};
