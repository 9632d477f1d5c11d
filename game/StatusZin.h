#pragma once

#include <QString>

// The sentence under the digit buttons: "Er werden reeds" 3 "sommen juist opgelost. Je behaalde
// al" 12 "punten.", singular only for exactly 1.
namespace StatusZin {
inline constexpr int gapTwips = 120;

QString lbl04(int sommen);
QString lbl01(int sommen);
QString lbl03(int punten);

struct Plaatsen {
    int lbl04Rechts; // where the opening words end, their text set against it
    int lbl01X, lblScore3X, lbl03X;
};
// Closes the sentence up round lblScore2: the opening words end a gap before it, and each label
// behind it starts a gap after the one before. Widths and places in one unit, the gap too.
Plaatsen plaatsen(int lblScore2X, int lblScore2W, int lbl01W, int lblScore3W, int gap);
} // namespace StatusZin
