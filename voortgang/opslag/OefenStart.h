#pragma once

#include "Leerling.h"

#include <QSqlDatabase>
#include <QString>

// A child's practice as the learning record holds it: the model learns the child's first answers
// again, oldest first, so that a child who played before does not start from zero, and the child's
// choice of sums made to measure comes back. A record that cannot be read gives a fresh start.
namespace OefenStart {
Leerling lees(QSqlDatabase db, const QString& speler);
// Opens the record at `pad` for reading.
Leerling lees(const QString& pad, const QString& speler);
} // namespace OefenStart
