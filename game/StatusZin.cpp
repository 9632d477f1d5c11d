/*
 * Chooses singular or plural wording and computes where the sentence's labels go.
 */
#include "StatusZin.h"

QString StatusZin::lbl04(int sommen)
{
    return sommen == 1 ? QStringLiteral("Er werd reeds") : QStringLiteral("Er werden reeds");
}

QString StatusZin::lbl01(int sommen)
{
    return sommen == 1 ? QStringLiteral("som juist opgelost. Je behaalde al")
                       : QStringLiteral("sommen juist opgelost. Je behaalde al");
}

QString StatusZin::lbl03(int punten)
{
    return punten == 1 ? QStringLiteral("punt.") : QStringLiteral("punten.");
}

StatusZin::Plaatsen StatusZin::plaatsen(int lblScore2X, int lblScore2W, int lbl01W, int lblScore3W, int gap)
{
    // With the count at 100, widths 20, 50 and 30 and gap 8, the opening words end at 92 and the
    // labels start at 128, 186 and 224.
    Plaatsen p{};
    p.lbl04Rechts = lblScore2X - gap;
    p.lbl01X = lblScore2X + lblScore2W + gap;
    p.lblScore3X = p.lbl01X + lbl01W + gap;
    p.lbl03X = p.lblScore3X + lblScore3W + gap;
    return p;
}
