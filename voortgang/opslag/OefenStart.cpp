#include "OefenStart.h"

#include "Opslag.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// The kind of column as the query below folds it, the same as the game's.
static_assert(Soort::index(true, false, true) == 4 + 2 + 1 && Soort::index(false, true, false) == 0);

OefenStart::Gelezen OefenStart::lees(QSqlDatabase db, const QString& speler, qint64 tot, const std::atomic<bool>* stop)
{
    Gelezen g;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The kind and the outcome in one number, and -1 for a row out of range, which another tool may
    // have written: it teaches the model nothing. Two values a row, not five: Qt's per-value cost is
    // most of the reading.
    q.prepare(QStringLiteral(
        "SELECT CASE WHEN onthouden_in IN (0, 1) AND onthouden_uit IN (0, 1) AND plaats IN ('boven', 'onder')"
        " AND goed IN (0, 1) AND typeof(ms) = 'integer' AND ms >= 0"
        " THEN 2 * (4 * onthouden_in + 2 * (plaats = 'onder') + onthouden_uit) + goed ELSE -1 END,"
        " min(ms, 2147483647) FROM antwoord WHERE speler = ? AND eerste = 1 AND tijd < ? ORDER BY tijd, rowid"));
    q.addBindValue(speler);
    q.addBindValue(tot);
    if (!q.exec()) {
        g.bezet = Opslag::isBezet(q.lastError());
        return g;
    }
    int rij = 0;
    while (q.next()) {
        const int waarde = q.value(0).toInt();
        if (waarde < 0) {
            ++g.beschadigd;
            continue;
        }
        g.leerling.model.werkBij({waarde / 2, waarde % 2 == 1, q.value(1).toInt()});
        if (stop && ++rij % 4096 == 0 && stop->load())
            return g;
    }
    if (q.lastError().isValid()) {
        g.bezet = Opslag::isBezet(q.lastError());
        return g;
    }
    // A record from before the choice existed has no such table: the mode is off.
    g.leerling.opMaat = opMaat(db, speler).value_or(false);
    g.leerling.voorlezen = keuze(db, speler, "voorlezen").value_or(false);
    g.gelezen = true;
    return g;
}

std::optional<bool> OefenStart::opMaat(QSqlDatabase db, const QString& speler)
{
    return keuze(db, speler, "op_maat");
}

std::optional<bool> OefenStart::keuze(QSqlDatabase db, const QString& speler, const char* kolom)
{
    QSqlQuery m(db);
    m.prepare(QStringLiteral("SELECT %1 FROM speler_instelling WHERE speler = ?").arg(QLatin1String(kolom)));
    m.addBindValue(speler);
    if (!m.exec())
        return std::nullopt;
    return m.next() && m.value(0).toInt() != 0;
}

Leerling OefenStart::lees(const QString& pad, const QString& speler)
{
    Opslag opslag(pad);
    if (opslag.open(Opslag::Modus::Lezen) != Opslag::Staat::Ok)
        return {};
    return lees(opslag.db(), speler).leerling;
}

QString OefenStart::beschadigdRegel(const Gelezen& g, const QString& speler)
{
    if (g.beschadigd == 0)
        return {};
    if (g.beschadigd == 1)
        return QStringLiteral("1 antwoord van %1 in de voortgang kon niet gelezen worden en is overgeslagen")
            .arg(speler);
    return QStringLiteral("%1 antwoorden van %2 in de voortgang konden niet gelezen worden en zijn overgeslagen")
        .arg(g.beschadigd)
        .arg(speler);
}
