#pragma once

#include <QList>
#include <QString>

// What differs between the three game screens: the number of digits, the places of the columns,
// the hiding patterns and the mascot. Everything else is shared.
struct Variant {
    int nummer;                 // 1, 2 or 3: the screen's own number
    int n;                      // digits per number
    const char* objectName;     // frmRekenuil, frmRekenuil2, frmRekenuil3
    const char* mascotte;       // the mascot picture in Beeld
    int eersteKolomX;           // x of the leftmost operand column, in twips
    int plusX;                  // x of the "+" sign
    int lijnVan, lijnTot;       // the bar under the numbers
    QList<QList<int>> patronen; // hidden operand places of every pattern

    int kolomX(int c) const { return eersteKolomX + 840 * c; }
    // Result place j stands under column j-1; place 0 is the carry, one column further left.
    int resultaatX(int j) const { return eersteKolomX + 840 * (j - 1); }
};

namespace Varianten {
// nummer 1, 2 or 3; anything else falls back to the four-digit screen.
const Variant& variant(int nummer);
} // namespace Varianten
