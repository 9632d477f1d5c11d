#pragma once

#include "Overzicht.h"

#include <QDate>
#include <QString>

// One child's page for a parents' evening: an A4 PDF with the name, the period, the sums and
// answers, the shares per kind with their counts, the progress chart, how it goes and the next
// step, and the day it was made. Drawn by the view's own panel, so the page says what the screen
// says.
namespace Rapport {
// False when the file could not be written.
bool schrijf(const Overzicht& o, const QString& bestand, QDate gemaakt = QDate::currentDate());
} // namespace Rapport
