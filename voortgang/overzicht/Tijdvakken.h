#pragma once

#include "Periode.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Times of the record (UTC milliseconds) put in the days, weeks and months of the local calendar,
// the one on the wall of the family: a day is from local midnight to local midnight, 23 or 25 hours
// long when the clocks change, and a week starts on Monday.
namespace Tijdvakken {
// The first moment of each `stap` days from `eerste` on, `aantal` + 1 of them: a time falls in a
// period by comparing it with these, not by working out its local date, which asks the time-zone
// rules once for every time.
QList<qint64> grenzen(QDate eerste, int aantal, int stap);
// The first moment of a local day.
qint64 begin(QDate d);
// The Monday of the week that holds `d`.
QDate maandag(QDate d);
// The school year starts on 1 August.
QDate schooljaarBegin(QDate d);

// What the views cover, as a parent or a teacher picks it.
enum class Periode { DezeWeek, DertigDagen, Schooljaar, Alles };
inline constexpr Periode perioden[] = {Periode::DezeWeek, Periode::DertigDagen, Periode::Schooljaar, Periode::Alles};
// "deze week", "de laatste 30 dagen", ...: the words that fit in a sentence, and on the picker.
QString naam(Periode p);
QString keuze(Periode p);
// "in de laatste 30 dagen": the period as a sentence names it.
QString wanneer(Periode p);
// The first day a period covers up to `vandaag`; `eerste` is the first day in the record, for "alles".
QDate van(Periode p, QDate vandaag, QDate eerste);
// The same period as the exports take it: from the first moment of its first day, named.
::Periode bereik(Periode p, QDate vandaag);

// A stretch of days cut into days, weeks or months, each with a label a parent reads ("16 dec").
struct Indeling {
    QList<QDate> begin; // the first day of every part, and the day after the last part
    QStringList labels;
    QString per; // "per dag", "per week", "per maand"
    int aantal() const { return int(labels.size()); }
    QList<qint64> momenten() const;
};
// Days up to `maxDagen` parts, then weeks up to `maxWeken`, then months.
Indeling deel(QDate van, QDate tot, int maxDagen, int maxWeken);
// "16 december 2026", "16 dec": Dutch whatever the desktop's language.
QString datum(QDate d, bool kort = false);
} // namespace Tijdvakken
