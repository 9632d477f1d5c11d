#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// A school keeps a child's answers no longer than it needs them: the setting `bewaren` (months)
// removes answers, sums and sessions older than that, here and on the class database alike. Without
// it nothing is removed: the program cannot know how long a school needs them.
class Bewaartermijn {
public:
    struct Uitkomst {
        bool gelukt = false;
        qint64 antwoorden = 0, sommen = 0, sessies = 0;
        QString detail; // the database's own words when it failed
    };
    // The moment (ms since 1970) before which rows go, `maanden` months before `nu`.
    static qint64 grens(int maanden, const QDateTime& nu = QDateTime::currentDateTimeUtc());
    // Removes from this computer's store, in one transaction, what is older than `grensMs`.
    static Uitkomst ruimOp(QSqlDatabase db, qint64 grensMs);
    // The one line that says what went, e.g. "ouder dan 12 maanden, verwijderd uit deze computer: 3
    // antwoorden, 1 sommen en 1 sessies".
    static QString regel(const Uitkomst& u, int maanden, const QString& waar);
    // "3 antwoorden, 1 sommen en 1 sessies".
    static QString telling(const Uitkomst& u);
};
