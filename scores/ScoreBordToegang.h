#pragma once

#include <QAccessibleWidget>

#include <array>

class QLabel;
class QWidget;

// The score board's rows as a screen reader reads them: one table of five rows and four columns
// (name, sums, digits, points), the columns named by the board's headings. The rows stay the
// labels the board shows; the table is a see-through layer that holds them.
namespace ScoreBordToegang {
constexpr int Kolommen = 4;
using Rij = std::array<QLabel*, Kolommen>;

// `tabel` holds the labels of `rijen`; `koppen` are the column headings as the board shows them.
void zet(QWidget* tabel, const QList<Rij>& rijen, const QStringList& koppen);
} // namespace ScoreBordToegang
