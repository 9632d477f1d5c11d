/*
 * Builds one summary per child from three grouped queries, merged by name in a map. The first
 * ignores the period and finds the latest answer, the second counts answers per carry flag and
 * column, the third counts solved sums. They run in turn through one helper and stop at the first
 * that fails; `uit` is replaced only when all three have succeeded.
 */
#include "Samenvatting.h"

#include "Geldig.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <functional>

namespace {
// Indexed by `Soort` without a range check, so the order here must follow the enum, and `Soorten`
// itself is not a valid index.
const char* const namen[Samenvatting::Soorten] = {"zonder onthouden", "met onthouden", "eenheden",         "tientallen",
                                                  "honderdtallen",    "duizendtallen", "tienduizendtallen"};

// Runs `sql`, whose %1 takes the condition for one child, with the period's bounds first when it has them
// and the child last, and hands every row to `rij`; false with `melding` set when the database failed,
// also halfway.
bool vraag(QSqlDatabase db, const QString& sql, const Periode* periode, const QString& speler,
           const std::function<void(const QSqlQuery&)>& rij, QString& melding)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A null name means every child; an empty name that is not null still filters. The same test
    // decides below whether the name is bound, which keeps question marks and values in step.
    q.prepare(sql.arg(speler.isNull() ? QString() : QStringLiteral(" AND speler = ?")));
    if (periode) {
        q.addBindValue(periode->van);
        q.addBindValue(periode->tot);
    }
    if (!speler.isNull())
        q.addBindValue(speler);
    if (q.exec())
        while (q.next())
            rij(q);
    // `next()` returns false at the end of the rows and on an error alike, so only the error tells
    // a full read from a broken one.
    if (q.lastError().isValid()) {
        melding = QStringLiteral("de voortgang kan niet gelezen worden: ") + q.lastError().text();
        return false;
    }
    return true;
}
} // namespace

const char* Samenvatting::naam(Soort s)
{
    return namen[s];
}

bool Samenvatting::lees(QSqlDatabase db, const Periode& periode, const QString& speler, QList<Samenvatting>& uit,
                        QString& melding)
{
    QMap<QString, Samenvatting> kinderen;
    const auto kind = [&kinderen](const QSqlQuery& q) -> Samenvatting& {
        // The first query that names a child creates the entry, so a child who answered only
        // outside the period still gets a line, with zero counts.
        Samenvatting& k = kinderen[q.value(0).toString()];
        k.speler = q.value(0).toString();
        return k;
    };
    const bool gelezen =
        vraag(
            db,
            QStringLiteral("SELECT speler, MAX(tijd) FROM antwoord WHERE ") + Geldig::antwoord() +
                QStringLiteral("%1 GROUP BY speler"),
            nullptr, speler, [&](const QSqlQuery& q) { kind(q).laatst = q.value(1).toLongLong(); }, melding) &&
        vraag(
            db,
            QStringLiteral("SELECT speler, onthouden_in, kolom, COUNT(*), SUM(eerste), "
                           "SUM(CASE WHEN eerste <> 0 AND goed <> 0 THEN 1 ELSE 0 END) FROM antwoord "
                           "WHERE tijd >= ? AND tijd < ? AND ") +
                Geldig::antwoord() + QStringLiteral("%1 GROUP BY speler, onthouden_in, kolom"),
            &periode, speler,
            [&](const QSqlQuery& q) {
                Samenvatting& k = kind(q);
                // Later tries count in `antwoorden` alone: a group of 10 answers, 7 of them first
                // and 5 of those right, adds 10 there and 7 and 5 to the tallies.
                const Telling t{q.value(4).toInt(), q.value(5).toInt()};
                k.antwoorden += q.value(3).toInt();
                const auto tel = [&t](Telling& bij) {
                    bij.ingevuld += t.ingevuld;
                    bij.goed += t.goed;
                };
                // Each group is tallied under its carry kind and again under its column, so adding
                // up all of `soort` would count digits twice.
                tel(k.soort[q.value(1).toInt() ? MetOnthouden : ZonderOnthouden]);
                const int kolom = q.value(2).toInt();
                // The upper bound works out as 6 - 2 + 1 = 5; column 3 lands on index 4,
                // `Honderdtallen`.
                if (kolom >= 1 && kolom <= Tienduizendtallen - Eenheden + 1)
                    tel(k.soort[Eenheden + kolom - 1]);
            },
            melding) &&
        vraag(
            db,
            QStringLiteral("SELECT speler, COUNT(*) FROM som WHERE tijd >= ? AND tijd < ? AND ") + Geldig::som() +
                QStringLiteral("%1 GROUP BY speler"),
            &periode, speler, [&](const QSqlQuery& q) { kind(q).sommen = q.value(1).toInt(); }, melding);
    if (!gelezen)
        return false;
    uit = kinderen.values();
    // The map orders names by character code; this puts them in the order of the reader's
    // language.
    std::stable_sort(uit.begin(), uit.end(), [](const Samenvatting& a, const Samenvatting& b) {
        return QString::localeAwareCompare(a.speler, b.speler) < 0;
    });
    return true;
}
