#pragma once

#include <QList>

// What kind of column an operand place stands in. The kind follows from the digits of the two
// numbers alone: the carry into a column is the carry out of the column on its right.
struct Kolom {
    int vanRechts = 0;         // 1 = units
    bool boven = true;         // the place is in the top number
    bool onthoudenIn = false;  // a carry comes in from the right
    bool onthoudenUit = false; // the column carries into the next

    // Does a column with these two digits and this carry coming in carry itself?
    static bool draagtOver(int boven, int onder, bool onthoudenIn) { return boven + onder + int(onthoudenIn) >= 10; }
    // The column of operand place i (0..n-1 the top number, n..2n-1 the bottom one, both most
    // significant first) in the numbers held by `cijfers`.
    static Kolom van(const QList<int>& cijfers, int n, int i);

    bool operator==(const Kolom&) const = default;
};
