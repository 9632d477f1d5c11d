#pragma once

#include "Leerling.h"

#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <limits>
#include <optional>

// A child's practice as the learning record holds it: the model learns the child's first answers
// again, oldest first, so that a child who played before does not start from zero, and the child's
// choice of sums made to measure comes back. Nothing of the model is stored beside the answers: two
// copies of the game for one child, or two children on one computer, so never disagree with the record.
// A record that cannot be read gives a fresh start.
namespace OefenStart {
struct Gelezen {
    Leerling leerling;
    bool gelezen = false; // the answers could be read (no record at all counts as read)
    int beschadigd = 0;   // answers with a value out of range: skipped
    bool bezet = false;   // not read because another program held the store
};
// Learns from the answers given before `tot` (ms since 1970); stops early, unread, once `stop` is set.
Gelezen lees(QSqlDatabase db, const QString& speler, qint64 tot = std::numeric_limits<qint64>::max(),
             const std::atomic<bool>* stop = nullptr);
// The child's choice of sums made to measure; nothing where the record cannot keep it (a class
// database, a record from before the choice existed).
// A child's choice ("op_maat", "voorlezen") as the record keeps it; nothing when it cannot be read.
std::optional<bool> keuze(QSqlDatabase db, const QString& speler, const char* kolom);
std::optional<bool> opMaat(QSqlDatabase db, const QString& speler);
// Opens the record at `pad` for reading.
Leerling lees(const QString& pad, const QString& speler);
// The line that tells how many answers were skipped; empty when none were.
QString beschadigdRegel(const Gelezen& g, const QString& speler);
} // namespace OefenStart
