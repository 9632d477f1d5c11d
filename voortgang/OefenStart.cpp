/*
 * Rebuilds a child's Leerling by replaying the stored first answers through its model, oldest
 * first, then adds the op_maat choice. The overload that takes a path opens the store read-only
 * and hands its connection to the main one. Damaged rows are counted and skipped, and
 * beschadigdRegel turns that count into a line for the user.
 */
#include "OefenStart.h"

#include "Opslag.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <climits>

namespace {
// A flag as the record should hold it: 0 or 1, nothing else.
bool vlag(const QVariant& v, bool& uit)
{
    // Text fails the conversion and a number such as 2 fails the range test; either one rejects
    // the whole row.
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    uit = n == 1;
    return ok && (n == 0 || n == 1);
}
} // namespace

OefenStart::Gelezen OefenStart::lees(QSqlDatabase db, const QString& speler, qint64 tot, const std::atomic<bool>* stop)
{
    Gelezen g;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Retries are left out by eerste = 1, and rowid settles equal times, so each replay feeds the
    // model in the same order.
    q.prepare(QStringLiteral("SELECT onthouden_in, CASE plaats WHEN 'boven' THEN 1 WHEN 'onder' THEN 0 END,"
                             " onthouden_uit, goed, ms FROM antwoord"
                             " WHERE speler = ? AND eerste = 1 AND tijd < ? ORDER BY tijd, rowid"));
    q.addBindValue(speler);
    q.addBindValue(tot);
    if (!q.exec()) {
        g.bezet = Opslag::isBezet(q.lastError());
        return g;
    }
    int rij = 0;
    while (q.next()) {
        // Another tool may have written anything: a row out of range teaches the model nothing.
        bool in = false, boven = false, uit = false, goed = false;
        bool msOk = false;
        const qlonglong ms = q.value(4).toLongLong(&msOk);
        if (!vlag(q.value(0), in) || !vlag(q.value(1), boven) || !vlag(q.value(2), uit) || !vlag(q.value(3), goed) ||
            !msOk || ms < 0) {
            ++g.beschadigd;
            continue;
        }
        // A time above INT_MAX is capped: 3000000000 ms becomes 2147483647 instead of overflowing
        // the int.
        g.leerling.model.werkBij({Soort::index(in, boven, uit), goed, int(std::min<qlonglong>(ms, INT_MAX))});
        // Looks at the stop flag once per 4096 usable rows; stopping returns before gelezen is
        // set, which marks the model as partial.
        if (stop && ++rij % 4096 == 0 && stop->load())
            return g;
    }
    // next() also returns false on an error, so a read broken off halfway is told from the end of
    // the rows here.
    if (q.lastError().isValid()) {
        g.bezet = Opslag::isBezet(q.lastError());
        return g;
    }
    // A record from before the choice existed has no such table: the mode is off.
    g.leerling.opMaat = opMaat(db, speler).value_or(false);
    g.gelezen = true;
    return g;
}

std::optional<bool> OefenStart::opMaat(QSqlDatabase db, const QString& speler)
{
    QSqlQuery m(db);
    m.prepare(QStringLiteral("SELECT op_maat FROM speler_instelling WHERE speler = ?"));
    m.addBindValue(speler);
    if (!m.exec())
        return std::nullopt;
    // A player without a row gets false; nullopt means that the query itself failed.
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
    // The name goes in last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("%1 antwoorden van %2 in de voortgang konden niet gelezen worden en zijn overgeslagen")
        .arg(g.beschadigd)
        .arg(speler);
}
