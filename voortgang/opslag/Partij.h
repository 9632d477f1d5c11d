#pragma once

#include "Voortgang.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <deque>
#include <variant>
#include <vector>

// What the writer records, and one batch of it written in one transaction: all of it or nothing.
namespace Partij {
// One handler per kind of task, for std::visit.
template <class... T> struct Overload : T... {
    using T::operator()...;
};
template <class... T> Overload(T...) -> Overload<T...>;

using Taak = Voortgang::Stuk;

// Writes `taken` in order, in one transaction. `sessies` (session number -> row) changes only once
// the transaction has committed: a batch rolled back leaves it as it was, to be written again.
// A row's key is made as it is written, or is `sleutels[i]` for the i-th task where one is given.
// On failure `fout` tells why.
bool schrijf(QSqlDatabase db, const std::deque<Taak>& taken, const QString& computer, QHash<int, qint64>& sessies,
             QSqlError& fout, const std::vector<QString>& sleutels = {});
} // namespace Partij
