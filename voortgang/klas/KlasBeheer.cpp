/*
 * Removes rows from the class database's three tables, by age or by child, and looks up how a name
 * is spelled there. Each public method opens its own connection through verbind, which parses the
 * string before trying the server, and the connection ends with the call. A failure comes back as
 * an Uitkomst with a Dutch line and the server's text. To wipe a child, the exact spellings from
 * namen are what wis expects.
 */
#include "KlasBeheer.h"

#include "KlasVerbinding.h"
#include "Naamsleutel.h"
#include "PgVerbinding.h"

#include <memory>

namespace {
constexpr int wachtS = 10;

KlasBeheer::Uitkomst fout(const QString& melding, const QString& detail = {})
{
    KlasBeheer::Uitkomst u;
    u.melding = melding;
    u.detail = detail;
    return u;
}

// A connection of the owner's, or nothing and why.
std::unique_ptr<PgVerbinding> verbind(const QString& verbinding, KlasBeheer::Uitkomst* u)
{
    const KlasVerbinding::Ontleed o = KlasVerbinding::ontleed(verbinding);
    if (o.fout != KlasVerbinding::Fout::Geen) {
        *u = fout(KlasVerbinding::melding(o.fout));
        return nullptr;
    }
    auto v = std::make_unique<PgVerbinding>();
    if (!v->open(o.opties, wachtS)) {
        *u = fout(QStringLiteral("de klasdatabase is niet bereikbaar"), v->fout().tekst);
        return nullptr;
    }
    return v;
}

// "3 2 1" from the server's counts of a removal.
void tel(const QString& tekst, KlasBeheer::Uitkomst* u)
{
    // Adds to the totals instead of setting them, so a wipe of two names that gives "3 2 1" and "4
    // 0 1" ends at 7, 2 and 2.
    const QStringList d = tekst.split(QLatin1Char(' '));
    u->antwoorden += d.value(0).toLongLong();
    u->sommen += d.value(1).toLongLong();
    u->sessies += d.value(2).toLongLong();
}

// Removes from the three tables what `waar` (for answers and sums) and `waarSessie` select, with
// `waarde` as $1, and counts it.
bool verwijder(PgVerbinding& v, const QByteArray& waar, const QByteArray& waarSessie, const QVariant& waarde,
               KlasBeheer::Uitkomst* u)
{
    // One statement empties all three tables and returns the counts as one text. `waar` is used on
    // both antwoord and som, so it may name only columns they share. The conditions become part of
    // the SQL and must be fixed text from the code; the value travels apart as $1.
    const QByteArray sql = "WITH a AS (DELETE FROM antwoord WHERE " + waar +
                           " RETURNING 1), s AS (DELETE FROM som WHERE " + waar +
                           " RETURNING 1), e AS (DELETE FROM sessie WHERE " + waarSessie +
                           " RETURNING 1) SELECT (SELECT count(*) FROM a) || ' ' || (SELECT count(*) FROM s) || ' ' ||"
                           " (SELECT count(*) FROM e)";
    QString tekst;
    if (!v.voer(sql, {waarde}, &tekst))
        return false;
    tel(tekst, u);
    return true;
}

// Makes a fresh result, so counts gathered before the failure are not reported for rows that were
// not committed.
KlasBeheer::Uitkomst weigering(PgVerbinding& v)
{
    const PgVerbinding::Fout& f = v.fout();
    if (f.sqlstate == "42501")
        return fout(QStringLiteral("deze gebruiker mag in de klasdatabase niets verwijderen; doe het als de eigenaar "
                                   "van de klasdatabase"),
                    f.tekst);
    if (f.verbroken)
        return fout(QStringLiteral("de klasdatabase is niet bereikbaar"), f.tekst);
    return fout(QStringLiteral("de klasdatabase weigert het verwijderen"), f.tekst);
}
} // namespace

KlasBeheer::Uitkomst KlasBeheer::ruimOp(const QString& verbinding, qint64 grensMs)
{
    Uitkomst u;
    const std::unique_ptr<PgVerbinding> v = verbind(verbinding, &u);
    if (!v)
        return u;
    // A session still open counts from its start, as on this computer.
    if (!v->begin() || !verwijder(*v, "tijd < $1", "COALESCE(einde, begin) < $1", QVariant(grensMs), &u) ||
        !v->voer("COMMIT"))
        return weigering(*v);
    u.gelukt = true;
    return u;
}

QStringList KlasBeheer::namen(const QString& verbinding, const QString& naam, Uitkomst* u)
{
    const std::unique_ptr<PgVerbinding> v = verbind(verbinding, u);
    if (!v)
        return {};
    QString alle;
    if (!v->voer("SELECT string_agg(speler, E'\\n') FROM (SELECT speler FROM antwoord UNION SELECT speler FROM som"
                 " UNION SELECT speler FROM sessie) n",
                 {}, &alle)) {
        *u = weigering(*v);
        return {};
    }
    // Names are compared by key here, not in SQL, and returned as the server spells them. An empty
    // key matches nothing. Finding no name still counts as success, so the caller has to look at
    // the list as well.
    const QString sleutel = Naamsleutel::sleutel(naam);
    QStringList gevonden;
    for (const QString& n : alle.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!sleutel.isEmpty() && Naamsleutel::sleutel(n) == sleutel)
            gevonden.append(n);
    gevonden.sort();
    u->gelukt = true;
    return gevonden;
}

KlasBeheer::Uitkomst KlasBeheer::wis(const QString& verbinding, const QStringList& namen)
{
    Uitkomst u;
    const std::unique_ptr<PgVerbinding> v = verbind(verbinding, &u);
    if (!v)
        return u;
    if (!v->begin())
        return weigering(*v);
    // All names share one transaction: if the second fails, the removal of the first is undone
    // too.
    for (const QString& naam : namen) {
        if (!verwijder(*v, "speler = $1", "speler = $1", QVariant(naam), &u)) {
            // Taken before the ROLLBACK, so that the message is about the failed removal and not
            // about the statement after it.
            const Uitkomst w = weigering(*v);
            v->voer("ROLLBACK");
            return w;
        }
    }
    if (!v->voer("COMMIT"))
        return weigering(*v);
    u.gelukt = true;
    return u;
}
