#include "Variant.h"

namespace {
const Variant drie{1, 3, "frmRekenuil", "knul.gif", 2520, 1680, 1560, 4800,
                   {{0, 1, 5}, {0, 2, 4}, {1, 2, 3}, {2, 3, 4}, {1, 3, 5}, {0, 4, 5}}};

const Variant vier{2, 4, "frmRekenuil2", "knul2.gif", 1680, 840, 720, 4800,
                   {{0, 1, 6, 7}, {0, 2, 5, 7}, {0, 3, 5, 6}, {2, 3, 4, 5}, {1, 3, 4, 6}, {1, 2, 4, 7}}};

// Nineteen patterns: every mix with three hidden digits in the top number, and every mix with two
// but one (the bottom number's first three with the top number's last two never occurs).
const Variant vijf{3, 5, "frmRekenuil3", "knul3.gif", 1680, 840, 720, 5640,
                   {{0, 1, 7, 8, 9}, {0, 2, 6, 8, 9}, {0, 3, 6, 7, 9}, {0, 4, 6, 7, 8}, {1, 2, 5, 8, 9},
                    {1, 3, 5, 7, 9}, {1, 4, 5, 7, 8}, {2, 3, 5, 6, 9}, {2, 4, 5, 6, 8}, {2, 3, 4, 5, 6},
                    {1, 3, 4, 5, 7}, {1, 2, 4, 5, 8}, {1, 2, 3, 5, 9}, {0, 3, 4, 6, 7}, {0, 2, 4, 6, 8},
                    {0, 2, 3, 6, 9}, {0, 1, 4, 7, 8}, {0, 1, 3, 7, 9}, {0, 1, 2, 8, 9}}};
} // namespace

const Variant& Varianten::variant(int nummer)
{
    switch (nummer) {
    case 1:
        return drie;
    case 3:
        return vijf;
    default:
        return vier;
    }
}
