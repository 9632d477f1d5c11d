/*
 * Writes one batch of tasks to the SQLite store inside a single transaction, so a failure at any
 * task leaves the tables and the caller's session map as they were. std::visit sends each task to
 * the handler for its type, which fills one of the statements prepared up front. The loop stops at
 * the first failure and remembers which statement failed. Changes to the session map are collected
 * apart and applied after COMMIT, so the caller can offer the same batch again.
 */
#include "Partij.h"

#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <initializer_list>
#include <vector>

namespace {
// Binds by position: the values must come in the order of the statement's question marks.
bool voerUit(QSqlQuery& q, std::initializer_list<QVariant> waarden)
{
    for (const QVariant& v : waarden)
        q.addBindValue(v);
    return q.exec();
}
} // namespace

bool Partij::schrijf(QSqlDatabase db, const std::deque<Taak>& taken, const QString& computer,
                     QHash<int, qint64>& sessies, QSqlError& fout, const std::vector<QString>& sleutels)
{
    QSqlQuery q(db);
    // IMMEDIATE takes SQLite's write lock at once, so another writer holding it shows here, before
    // any row is written, and not halfway through the batch.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        fout = q.lastError();
        return false;
    }
    QSqlQuery antwoord(db), som(db), begin(db), einde(db), opMaat(db), voorlezen(db);
    antwoord.prepare(QStringLiteral(
        "INSERT INTO antwoord (tijd, speler, cijfers, kolom, plaats, onthouden_in, onthouden_uit, gegeven, juist,"
        " goed, ms, eerste, kans, fout, hulp, id, computer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    som.prepare(QStringLiteral("INSERT INTO som (tijd, speler, cijfers, punten, fouten, ms, op_maat, id, computer)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    begin.prepare(QStringLiteral("INSERT INTO sessie (begin, speler, cijfers, id, computer) VALUES (?, ?, ?, ?, ?)"));
    einde.prepare(QStringLiteral("UPDATE sessie SET einde = ? WHERE rowid = ?"));
    // The two upserts share one row per child. Each updates only its own column, so setting one
    // choice leaves the other as it was.
    opMaat.prepare(QStringLiteral("INSERT INTO speler_instelling (speler, op_maat) VALUES (?, ?)"
                                  " ON CONFLICT (speler) DO UPDATE SET op_maat = excluded.op_maat"));
    voorlezen.prepare(QStringLiteral("INSERT INTO speler_instelling (speler, voorlezen) VALUES (?, ?)"
                                     " ON CONFLICT (speler) DO UPDATE SET voorlezen = excluded.voorlezen"));
    // The key is made as the row is recorded, unless it was made before (rows that waited in a file);
    // the class database keeps each key once.
    std::size_t i = 0;
    // Binds the last two columns, id and computer, so a handler calls it after its other values.
    // It reads the loop's `i`, which counts all tasks, also those without a key: `sleutels` must
    // line up with `taken`, with an empty string where a key is still to be made.
    auto sleutel = [&](QSqlQuery& q) {
        const QString gegeven = i < sleutels.size() ? sleutels[i] : QString();
        q.addBindValue(gegeven.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : gegeven);
        q.addBindValue(computer);
    };
    // Sessions begun and ended in this batch, taken over once it has committed.
    QHash<int, qint64> begonnen;
    std::vector<int> geeindigd;
    // Points at the statement in use, because lastError() belongs to the query that failed.
    QSqlQuery* mislukt = &q;
    bool goed = true;
    for (auto t = taken.begin(); goed && t != taken.end(); ++t, ++i)
        goed = std::visit(
            Overload{
                [&](const Antwoord& a) {
                    mislukt = &antwoord;
                    // A chance below zero means that none is known; it is stored as NULL, so that
                    // it cannot pass for a real chance.
                    const QVariant kans = a.kans < 0 ? QVariant(QMetaType::fromType<double>()) : QVariant(a.kans);
                    // The order here is that of the columns in the INSERT above; a new column has
                    // to be added in both places.
                    for (const QVariant& v :
                         {QVariant(a.tijd), QVariant(a.speler), QVariant(a.cijfers), QVariant(a.kolom),
                          QVariant(a.boven ? QStringLiteral("boven") : QStringLiteral("onder")),
                          QVariant(int(a.onthoudenIn)), QVariant(int(a.onthoudenUit)), QVariant(a.gegeven),
                          QVariant(a.juist), QVariant(int(a.goed)), QVariant(a.ms), QVariant(int(a.eerste)), kans,
                          a.fout.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(a.fout),
                          QVariant(a.hulp)})
                        antwoord.addBindValue(v);
                    sleutel(antwoord);
                    return antwoord.exec();
                },
                [&](const OpgelosteSom& s) {
                    mislukt = &som;
                    for (const QVariant& v :
                         {QVariant(s.tijd), QVariant(s.speler), QVariant(s.cijfers), QVariant(s.punten),
                          QVariant(s.fouten), QVariant(s.ms), QVariant(int(s.opMaat))})
                        som.addBindValue(v);
                    sleutel(som);
                    return som.exec();
                },
                [&](const SessieBegin& s) {
                    mislukt = &begin;
                    begin.addBindValue(s.tijd);
                    begin.addBindValue(s.speler);
                    begin.addBindValue(s.cijfers);
                    sleutel(begin);
                    if (!begin.exec())
                        return false;
                    // In SQLite the last insert id is the rowid, which is what the UPDATE for the
                    // session's end looks for.
                    begonnen.insert(s.id, begin.lastInsertId().toLongLong());
                    return true;
                },
                [&](const SessieEinde& s) {
                    mislukt = &einde;
                    // This batch goes before the map: if session 5 began three tasks ago as row
                    // 42, its number is not in `sessies` yet, but its end must still reach row 42.
                    const qint64 rij = begonnen.value(s.id, sessies.value(s.id, -1));
                    // A session whose beginning was not kept has no row to end.
                    if (rij < 0)
                        return true;
                    geeindigd.push_back(s.id);
                    return voerUit(einde, {QVariant(s.tijd), QVariant(rij)});
                },
                [&](const OpMaat& o) {
                    mislukt = &opMaat;
                    return voerUit(opMaat, {QVariant(o.speler), QVariant(int(o.aan))});
                },
                [&](const Voorlezen& v) {
                    mislukt = &voorlezen;
                    return voerUit(voorlezen, {QVariant(v.speler), QVariant(int(v.aan))});
                },
            },
            *t);
    // COMMIT can fail too, for instance on a lock; the batch then counts as not written and is
    // rolled back like any other failure.
    if (goed && !q.exec(QStringLiteral("COMMIT"))) {
        goed = false;
        mislukt = &q;
    }
    if (!goed) {
        // The error is read before the rollback, which runs on a query of its own.
        fout = mislukt->lastError();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    // Insert first, then remove: a session that began and ended within this batch would otherwise
    // stay in the map.
    for (auto b = begonnen.cbegin(); b != begonnen.cend(); ++b)
        sessies.insert(b.key(), b.value());
    for (int id : geeindigd)
        sessies.remove(id);
    return true;
}
