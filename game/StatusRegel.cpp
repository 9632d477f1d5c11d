/*
 * Writes the solved count and the points into the status labels, then closes the labels up to the
 * widths the new texts take. StatusZin supplies the wording and the places; the labels themselves
 * come from the caller, and only pointers to them are kept.
 */
#include "StatusRegel.h"

#include "Bedieningen.h"
#include "StatusZin.h"
#include "Twips.h"

#include <QLabel>

#include <algorithm>

namespace {
void zet(QLabel* l, const QString& tekst)
{
    // The layout in toon reads width(), which fits the new text only after this.
    l->setText(tekst);
    l->adjustSize();
}

void noem(QLabel* l, const QString& naam)
{
    // An unchanged name is left alone, so that it is not announced as a change.
    if (l->accessibleName() != naam)
        l->setAccessibleName(naam);
}
} // namespace

StatusRegel::StatusRegel(const Bedieningen& b)
    : lbl04_(b.lbl04), lblScore2_(b.lblScore2), lbl01_(b.lbl01), lblScore3_(b.lblScore3), lbl03_(b.lbl03),
      lblScore_(b.lblScore)
{
}

void StatusRegel::toon(int sommen, int punten)
{
    zet(lbl04_, StatusZin::lbl04(sommen));
    zet(lblScore2_, QString::number(sommen));
    zet(lbl01_, StatusZin::lbl01(sommen));
    zet(lblScore3_, QString::number(punten));
    zet(lbl03_, StatusZin::lbl03(punten));
    // Every text must be set before this; lblScore2_ stays where it is and anchors the rest.
    const auto p = StatusZin::plaatsen(lblScore2_->x(), lblScore2_->width(), lbl01_->width(), lblScore3_->width(),
                                       Twips::toPx(StatusZin::gapTwips));
    // The opening words keep their place and end where the solved count begins, whichever wording.
    lbl04_->resize(std::max(p.lbl04Rechts - lbl04_->x(), lbl04_->width()), lbl04_->height());
    lbl01_->move(p.lbl01X, lbl01_->y());
    lblScore3_->move(p.lblScore3X, lblScore3_->y());
    lbl03_->move(p.lbl03X, lbl03_->y());
    noem(lbl04_, QStringList{StatusZin::lbl04(sommen), QString::number(sommen), StatusZin::lbl01(sommen),
                             QString::number(punten), StatusZin::lbl03(punten)}
                     .join(QLatin1Char(' ')));
    noem(lblScore_, QStringLiteral("Je punten : %1").arg(punten));
}
