#pragma once

#include "Foutsoort.h"

#include <QString>

// What the child is told after wrong digits on one mark, a step further with every wrong digit: first
// why (one sentence for the kind of error), then the column worked out with the hidden digit as the
// only blank, then the right digit button marked. The child still gives the digit itself.
struct Hulp {
    int niveau = 0;                    // 0 nothing, 1 the sentence, 2 the column worked out, 3 the button marked
    Foutsoort soort = Foutsoort::Geen; // the kind of the last wrong digit
    QString zin;                       // from level 1
    QString uitgewerkt;                // from level 2: "? + 5 + 1 = 12"
    int knop = -1;                     // at level 3: the digit button to mark
    bool onthouden = false;            // the carry place of the column shows its 1, lit

    static constexpr int hoogste = 3;

    // The hint after `fouten` wrong digits on a mark of `kolom`, the last of kind `soort`.
    static Hulp na(int fouten, Foutsoort soort, const Foutkolom& kolom);
    // The sentence for a kind of error, in words a seven-year-old reads.
    static QString zinVoor(Foutsoort soort);
    // The column as a sum with the hidden digit as "?": "? + 5 + 1 = 12", "3 + ? = 9".
    static QString kolomUitgewerkt(const Foutkolom& kolom);

    bool operator==(const Hulp&) const = default;
};
