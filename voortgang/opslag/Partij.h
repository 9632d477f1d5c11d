#pragma once

#include "Voortgang.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <deque>
#include <variant>

// What the writer records, and one batch of it written in one transaction: all of it or nothing.
namespace Partij {
using Taak = Voortgang::Stuk;

// Writes `taken` in order, in one transaction. `sessies` (session number -> row) changes only once
// the transaction has committed: a batch rolled back leaves it as it was, to be written again.
// On failure `fout` tells why.
bool schrijf(QSqlDatabase db, const std::deque<Taak>& taken, const QString& computer, QHash<int, qint64>& sessies,
             QSqlError& fout);
} // namespace Partij
