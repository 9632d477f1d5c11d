#pragma once

#include <QList>
#include <QString>

// What a wrong digit says about how the child worked the column.
enum class Foutsoort {
    Geen,              // the right digit
    OnthoudenVergeten, // a carry comes in and was left out: one too high
    OnthoudenTeVeel,   // a carry counted where none comes in: one too low
    KleinerVanGroter,  // the column carries, and the child took the smaller shown digit from the larger
    Opgeteld,          // the two shown digits added instead of worked back
    Slordig,           // none of these: a slip
    Gok,               // a digit already tried on this mark
};

// A column as the child sees it while one digit of the two numbers in it is hidden.
struct Foutkolom {
    bool boven = true;         // the hidden digit is in the top number
    int ander = 0;             // the digit shown in the other number
    int som = 0;               // the digit of the sum beneath
    bool onthoudenIn = false;  // a carry comes in from the right
    bool onthoudenUit = false; // the column carries into the next

    int totaal() const { return som + 10 * int(onthoudenUit); } // what the column adds up to
    int juist() const { return totaal() - ander - int(onthoudenIn); }
};

namespace Fouten {
// The kind of the digit `gegeven` for the hidden digit of `kolom`, after the digits `geprobeerd` were
// given wrong on the same mark. Where a digit fits more than one kind, the first in the list above
// wins: a forgotten carry is the error children make most.
Foutsoort classificeer(const Foutkolom& kolom, int gegeven, const QList<int>& geprobeerd);
// The name the learning record keeps the kind under, such as "onthouden_vergeten"; empty for Geen.
QString naam(Foutsoort soort);
// Geen for a name that is no kind.
Foutsoort uitNaam(const QString& naam);
} // namespace Fouten
