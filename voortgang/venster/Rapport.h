#pragma once

#include "CsvExport.h"
#include "Lezer.h"
#include "Overzicht.h"

#include <QDate>
#include <QString>

// Pages for a parents' evening, as A4 PDFs. One child's page: the name, the period, the sums and
// answers, the shares per kind with their counts, the progress chart, how it goes and the next
// step, and the day it was made. The class's page: every child against the kinds of column, with
// the counts, the period and the day it was made. Each is drawn by the view's own panel or table,
// so the page says what the screen says.
namespace Rapport {
// Written as the CSV export writes (CsvExport::bewaar): whole or not at all, never through a link or to
// anything but a regular file, readable by this user alone; refused with the export's own line.
CsvExport::Uitkomst schrijf(const Overzicht& o, const QString& bestand, QDate gemaakt = QDate::currentDate());
CsvExport::Uitkomst schrijfKlas(const Lezer::Lijst& klas, const QString& bestand, QDate gemaakt = QDate::currentDate());
} // namespace Rapport
