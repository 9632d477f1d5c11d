#pragma once

#include "Partij.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <deque>
#include <vector>

// What could not be written into the store before the program ended (another program held it),
// kept in a file beside the store until a start finds the store free. Each row carries the key it
// will have in the store, so that a file taken in before a crash is known and not taken in twice.
namespace Wachtbestand {
struct Inhoud {
    std::deque<Partij::Taak> taken;
    std::vector<QString> sleutels; // per task: the key of its row; empty for ends and choices
    // Sessions begun in an earlier run whose end waits here: number -> row. The numbers of sessions in
    // the file are negative, apart from a run's own.
    QHash<int, qint64> rijen;
    bool beschadigd = false; // a file was there and could not be read
    bool leeg() const { return taken.empty(); }
};

QString pad(const QString& opslag);
// The file beside the store at `opslag`; empty when there is none.
Inhoud lees(const QString& opslag);
// Writes `taken` (keys made where `sleutels` has none) whole or not at all, readable by this user
// alone. `rijen` tells the rows of sessions that were written, for their ends. Whether it was written.
bool schrijf(const QString& opslag, const std::deque<Partij::Taak>& taken, std::vector<QString> sleutels,
             const QHash<int, qint64>& rijen);
// Whether the file's rows are in the store already (taken in by a run that ended before removing it).
bool alIngenomen(QSqlDatabase db, const Inhoud& inhoud);
// The number of answers among `taken`.
int antwoorden(const std::deque<Partij::Taak>& taken);
} // namespace Wachtbestand
