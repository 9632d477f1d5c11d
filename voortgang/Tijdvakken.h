#pragma once

#include <QDate>
#include <QList>
#include <QPair>

// Times of the record (UTC milliseconds) put in the days and weeks of the local calendar, the one
// on the wall of the family: a day is from local midnight to local midnight, 23 or 25 hours long
// when the clocks change, and a week starts on Monday.
namespace Tijdvakken {
QDate dag(qint64 tijd);
// The first moment of each `stap` days from `eerste` on, `aantal` + 1 of them: a time falls in a
// period by comparing it with these, not by working out its local date, which asks the time-zone
// rules once for every time.
QList<qint64> grenzen(QDate eerste, int aantal, int stap);
// How many of `tijden` fall on each of the `aantal` days that end with `laatste`, oldest first.
QList<int> perDag(const QList<qint64>& tijden, QDate laatste, int aantal);
// The Monday of the week that holds `d`.
QDate maandag(QDate d);
// The median of the values in each of the `aantal` weeks that end with the week of `laatste`,
// oldest first; -1 for a week without values.
QList<double> mediaanPerWeek(const QList<QPair<qint64, int>>& waarden, QDate laatste, int aantal);
double mediaan(QList<int> waarden);
} // namespace Tijdvakken
