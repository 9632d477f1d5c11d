/*
 * Turns the rows of one record into the figures of the parents' view, and those figures into one
 * sentence. Both forms of lees and spelers end in the one that takes a QSqlDatabase, so every
 * store is read by the same queries. lees builds an Overzicht from four kinds of query, sharing
 * vraag for running them where it fits and volgende for stepping through the rows. The flag
 * gelezen travels through all of them: one query that fails leaves it false for the whole view,
 * while the other figures are still filled in. zin works on the filled struct alone and touches no
 * database.
 */
#include "Overzicht.h"

#include "Opslag.h"
#include "Tijdvakken.h"
#include "Wisser.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
// Local midnight at the start of the day, in the milliseconds that tijd is compared with.
qint64 begin(QDate d)
{
    return QDateTime(d, QTime(0, 0)).toMSecsSinceEpoch();
}

// A query of one child's rows, counted and grouped by SQLite, so that only the figures pass through
// Qt. `vakken` stands for the periods between `grenzen`, as rows (i, van, tot); the moments are worked
// out here in local time, once per view.
QSqlQuery vraag(QSqlDatabase db, const QString& sql, const QString& speler, const QList<qint64>& grenzen,
                qint64 vanaf = -1)
{
    QString vakken;
    // n + 1 bounds give n periods, each ending where the next begins: bounds 10, 20, 30 become
    // "(0, 10, 20), (1, 20, 30)". An empty list leaves nothing to fill in, for queries without
    // VAKKEN.
    for (qsizetype i = 0; i + 1 < grenzen.size(); ++i)
        vakken += QStringLiteral("%1(%2, %3, %4)")
                      .arg(i ? QStringLiteral(", ") : QString())
                      .arg(i)
                      .arg(grenzen.at(i))
                      .arg(grenzen.at(i + 1));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Only numbers made here are put into the text; the name is bound, so quotes in it cannot
    // change the query.
    q.prepare(QString(sql).replace(QStringLiteral("VAKKEN"), vakken));
    // Binding goes by position: the query must name speler first and the starting moment second.
    q.addBindValue(speler);
    if (vanaf >= 0)
        q.addBindValue(vanaf);
    q.exec();
    return q;
}

// The next row; at the end, a query that stopped on an error (a damaged page) marks the figures unread.
bool volgende(QSqlQuery& q, bool& gelezen)
{
    if (q.next())
        return true;
    // The flag can only go from true to false, so a later query that succeeds does not hide an
    // earlier failure. A query that never started is not active and counts as failed too.
    gelezen = gelezen && q.isActive() && !q.lastError().isValid();
    return false;
}

// Indexed like perKolom: it needs a name for each of the five columns there.
const char* const kolomNamen[] = {"eenheden", "tientallen", "honderdtallen", "duizendtallen", "tienduizendtallen"};
} // namespace

bool Overzicht::onthoudenVergeten(int gegeven, int juist, bool onthoudenIn)
{
    // C++ keeps the sign of a remainder, hence the + 10. Right digit 0, given 9: the difference is
    // 9, a forgotten carry. Right digit 9, given 0: -9 becomes 1, a carry too many.
    const int verschil = ((gegeven - juist) % 10 + 10) % 10;
    return onthoudenIn && (verschil == 1 || verschil == 9);
}

QStringList Overzicht::spelers(Opslag& opslag, bool* gelezen)
{
    return spelers(opslag.db(), gelezen);
}

Overzicht Overzicht::lees(Opslag& opslag, const QString& speler, QDate vandaag)
{
    return lees(opslag.db(), speler, vandaag);
}

QList<Overzicht::Kind> Overzicht::klas(QSqlDatabase db, bool* gelezen)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A child has a row per value of onthouden_in. The ORDER BY keeps these together, which the
    // loop needs: it compares a name with the last child added only.
    q.exec(QStringLiteral("SELECT speler, onthouden_in, COUNT(*), SUM(goed) FROM antwoord WHERE eerste = 1"
                          " GROUP BY speler, onthouden_in ORDER BY speler"));
    QList<Kind> uit;
    while (q.next()) {
        const QString speler = q.value(0).toString();
        if (uit.isEmpty() || uit.last().speler != speler)
            uit.append(Kind{speler, {}, {}});
        Telling& t = q.value(1).toInt() ? uit.last().metOnthouden : uit.last().zonderOnthouden;
        t.aantal += q.value(2).toInt();
        t.goed += q.value(3).toInt();
    }
    if (gelezen)
        *gelezen = q.isActive() && !q.lastError().isValid();
    return uit;
}

QStringList Overzicht::spelers(QSqlDatabase db, bool* gelezen)
{
    // Name by name along the index, so that the names cost a few steps each, not a pass over all rows.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Each step asks for the smallest name above the previous one. After the last name that gives
    // NULL, which ends the recursion and is filtered out; an empty table gives NULL at once and so
    // an empty list. Equal last times are ordered by name.
    q.exec(QStringLiteral(
        "WITH RECURSIVE namen(naam) AS (SELECT MIN(speler) FROM antwoord UNION ALL"
        " SELECT (SELECT MIN(speler) FROM antwoord WHERE speler > naam) FROM namen WHERE naam IS NOT NULL)"
        " SELECT naam, (SELECT MAX(tijd) FROM antwoord WHERE speler = naam) AS laatst FROM namen"
        " WHERE naam IS NOT NULL ORDER BY laatst DESC, naam"));
    QStringList uit;
    while (q.next())
        uit << q.value(0).toString();
    if (gelezen)
        *gelezen = !q.lastError().isValid();
    return uit;
}

Overzicht Overzicht::lees(QSqlDatabase db, const QString& speler, QDate vandaag)
{
    Overzicht o;
    // Filled with zeros beforehand, so a day has its place even when its query fails.
    o.sommenPerDag = QList<int>(dagen, 0);
    for (QSqlQuery q =
             vraag(db,
                   QStringLiteral("WITH vak(i, van, tot) AS (VALUES VAKKEN) SELECT i,"
                                  " (SELECT COUNT(*) FROM som WHERE speler = ? AND tijd >= van AND tijd < tot)"
                                  " FROM vak"),
                   speler, Tijdvakken::grenzen(vandaag.addDays(1 - dagen), dagen, 1));
         volgende(q, o.gelezen);)
        o.sommenPerDag[q.value(0).toInt()] = q.value(1).toInt();

    // The first of the same thirty days as above, today included: 29 days back.
    const qint64 maandBegin = begin(vandaag.addDays(1 - dagen));
    for (QSqlQuery q =
             vraag(db,
                   QStringLiteral("SELECT onthouden_in, kolom, COUNT(*), SUM(goed) FROM antwoord"
                                  " WHERE speler = ? AND tijd >= ? AND eerste = 1 GROUP BY onthouden_in, kolom"),
                   speler, {}, maandBegin);
         volgende(q, o.gelezen);) {
        const int aantal = q.value(2).toInt(), goed = q.value(3).toInt();
        Telling& soort = q.value(0).toInt() ? o.metOnthouden : o.zonderOnthouden;
        soort.aantal += aantal;
        soort.goed += goed;
        const int kolom = q.value(1).toInt();
        // A column outside the five still counts in the totals by carry, but has no place in
        // perKolom.
        if (kolom >= 1 && kolom <= o.perKolom.size()) {
            o.perKolom[kolom - 1].aantal += aantal;
            o.perKolom[kolom - 1].goed += goed;
        }
    }
    // Without eerste = 1, so repeated wrong answers count as well, unlike the shares above.
    // Grouping by pair lets each pair be judged once: 4 given for 5, three times, adds 3 to both
    // figures.
    for (QSqlQuery q = vraag(db,
                             QStringLiteral("SELECT gegeven, juist, COUNT(*) FROM antwoord"
                                            " WHERE speler = ? AND tijd >= ? AND onthouden_in = 1 AND goed = 0"
                                            " GROUP BY gegeven, juist"),
                             speler, {}, maandBegin);
         volgende(q, o.gelezen);) {
        const int aantal = q.value(2).toInt();
        o.foutenMetOnthouden += aantal;
        o.vergeten += onthoudenVergeten(q.value(0).toInt(), q.value(1).toInt(), true) ? aantal : 0;
    }

    // A week's answer times alone, straight from the index; the middle is found here.
    const QList<qint64> wekenGrenzen =
        Tijdvakken::grenzen(Tijdvakken::maandag(vandaag).addDays(-7 * (weken - 1)), weken, 7);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ms FROM antwoord WHERE speler = ? AND tijd >= ? AND tijd < ?"));
    QList<int> ms;
    // Prepared once and run per week; after each exec, binding starts again at the first place.
    // Week w runs up to bound w + 1, so the list must hold weken + 1 bounds; the last week is the
    // current one.
    for (int w = 0; w < weken; ++w) {
        q.addBindValue(speler);
        q.addBindValue(wekenGrenzen.at(w));
        q.addBindValue(wekenGrenzen.at(w + 1));
        // The list was moved out in the previous round and must be emptied before it is used
        // again.
        ms.clear();
        for (q.exec(); volgende(q, o.gelezen);)
            ms.append(q.value(0).toInt());
        o.mediaanMsPerWeek.append(Tijdvakken::mediaan(std::move(ms)));
    }
    return o;
}

QString Overzicht::zin() const
{
    struct Soort {
        QString naam;
        Telling t;
    };
    // The verb is part of the name, plural here and singular for the columns, so that the closing
    // sentence fits both.
    QList<Soort> soorten{{QStringLiteral("Kolommen met onthouden gaan"), metOnthouden},
                         {QStringLiteral("Kolommen zonder onthouden gaan"), zonderOnthouden}};
    for (int k = 0; k < perKolom.size(); ++k)
        soorten.append({QStringLiteral("De kolom van de %1 gaat").arg(QLatin1String(kolomNamen[k])), perKolom.at(k)});
    const Soort* zwakste = nullptr;
    // Kinds with too few answers are passed over. Only a strictly lower share replaces the
    // weakest, so on a tie the earlier one in the list stays. The pointer looks into soorten,
    // which must not change after this.
    for (const Soort& s : soorten)
        if (s.t.aantal >= genoeg && (!zwakste || s.t.procent() < zwakste->t.procent()))
            zwakste = &s;
    if (!zwakste)
        return QStringLiteral("Nog te weinig antwoorden om iets te zeggen: daarvoor zijn minstens %1 eerste antwoorden"
                              " in één soort kolom nodig.")
            .arg(genoeg);
    // The weakest share decides for all kinds that have enough answers. It is the rounded one: 179
    // right out of 200 is 89.5 and counts as 90.
    if (zwakste->t.procent() >= 90)
        return QStringLiteral("Alle soorten kolommen gaan goed: overal minstens %1 % goed.").arg(zwakste->t.procent());
    return QStringLiteral("%1 nog moeilijk: %2 % goed.").arg(zwakste->naam).arg(zwakste->t.procent());
}

bool Overzicht::wis(Opslag& opslag, const QString& speler)
{
    // Wisser gets the path, not this connection, and only whether it succeeded is passed on.
    return Wisser::wis(opslag.pad(), speler).gewist;
}
