#pragma once

#include "Opslag.h"
#include "Voortgang.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// Small helpers for tests that look into a record the way another tool would.
namespace OpslagKit {
inline Antwoord antwoord(const QString& speler, qint64 tijd, int kolom = 1, bool goed = true, bool in = false)
{
    Antwoord a;
    a.tijd = tijd;
    a.speler = speler;
    a.cijfers = 4;
    a.kolom = kolom;
    a.boven = kolom % 2 == 1;
    a.onthoudenIn = in;
    a.juist = 6;
    a.gegeven = goed ? 6 : 7;
    a.goed = goed;
    a.ms = 1200;
    return a;
}

// The rows of one query, each row's values joined by "|".
inline QStringList rijen(Opslag& opslag, const QString& sql)
{
    QStringList uit;
    QSqlQuery q(opslag.db());
    if (!q.exec(sql))
        return {QStringLiteral("fout: ") + sql};
    while (q.next()) {
        QStringList velden;
        for (int i = 0; i < q.record().count(); ++i)
            velden << q.value(i).toString();
        uit << velden.join(QLatin1Char('|'));
    }
    return uit;
}

// Noise over every page after the first (the schema): the names and the rows are lost.
inline bool beschadig(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray inhoud = f.readAll();
    for (qsizetype i = 4096; i < inhoud.size(); ++i)
        inhoud[i] = char(i * 7 + 3);
    return f.seek(0) && f.write(inhoud) == inhoud.size();
}

// Another program's connection to the record, as `sqlite3` or a backup tool would hold it: it takes
// the write lock at once and keeps it until let go.
class Slot {
public:
    explicit Slot(const QString& pad, const char* begin = "BEGIN EXCLUSIVE")
        : naam_(QStringLiteral("slot-%1").arg(quintptr(this)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam_);
        db.setDatabaseName(pad);
        dicht_ = db.open() && QSqlQuery(db).exec(QLatin1String(begin));
    }
    ~Slot()
    {
        los();
        QSqlDatabase::database(naam_, false).close();
        QSqlDatabase::removeDatabase(naam_);
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    bool dicht() const { return dicht_; }
    // Runs a statement inside the held transaction.
    bool voerUit(const QString& sql) { return QSqlQuery(QSqlDatabase::database(naam_, false)).exec(sql); }
    // Commits what was done while it held the lock, and lets go.
    void los()
    {
        if (dicht_)
            QSqlQuery(QSqlDatabase::database(naam_, false)).exec(QStringLiteral("COMMIT"));
        dicht_ = false;
    }

private:
    QString naam_;
    bool dicht_ = false;
};

inline QStringList lees(const QString& pad, const QString& sql)
{
    Opslag opslag(pad);
    if (opslag.open(Opslag::Modus::Lezen) != Opslag::Staat::Ok)
        return {QStringLiteral("niet te openen: ") + opslag.melding()};
    return rijen(opslag, sql);
}
} // namespace OpslagKit

#include "Schrijver.h"

#include <QDateTime>

namespace OpslagKit {
// A month of play for two children up to `vandaag`, the same every time: ANNA plays most days and
// still misses carries (60 % of first answers right with a carry coming in, 90 % without); BOB played
// on a few days, the last three days ago. Each sum has four marks; a wrong first answer in a column with
// a carry is one more than the right digit (a forgotten carry) every other time.
inline void zaai(const QString& pad, QDate vandaag)
{
    Schrijver s(pad);
    for (int dag = 29; dag >= 0; --dag) {
        const QDate d = vandaag.addDays(-dag);
        for (const QString& speler : {QStringLiteral("BOB"), QStringLiteral("ANNA")}) {
            const bool anna = speler == QLatin1String("ANNA");
            if ((anna && dag % 7 == 3) || (!anna && (dag < 3 || dag % 4 != 0)))
                continue;
            const int sommen = anna ? 2 + (29 - dag) / 5 : 3;
            qint64 t = QDateTime(d, QTime(anna ? 16 : 10, 0)).toMSecsSinceEpoch();
            for (int som = 0; som < sommen; ++som) {
                for (int kolom = 1; kolom <= 4; ++kolom) {
                    const bool in = kolom % 2 == 0;
                    const int k = dag * 31 + som * 7 + kolom;
                    const bool goedEerst = in ? k % 5 < 3 : k % 10 != 0;
                    Antwoord a = antwoord(speler, t += 4000 + 150 * dag, kolom, goedEerst, in);
                    a.ms = (anna ? 2500 : 4000) + 60 * dag + 100 * kolom;
                    if (!goedEerst) {
                        a.gegeven = in && k % 2 ? 7 : 3;
                        s.antwoord(a);
                        a.tijd = t += 2000;
                        a.ms += 2000;
                        a.gegeven = a.juist;
                        a.goed = true;
                        a.eerste = false;
                    }
                    s.antwoord(a);
                }
                s.som(OpgelosteSom{t, speler, 4, som + 4, 0, 20000});
            }
        }
    }
}
} // namespace OpslagKit
