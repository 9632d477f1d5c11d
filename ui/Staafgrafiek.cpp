#include "Staafgrafiek.h"

#include "Kleur.h"
#include "Opmaak.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int titelHoogte = 28;
constexpr int labelHoogte = 22;
constexpr int marge = 8;
} // namespace

Staafgrafiek::Staafgrafiek(const QString& titel, QWidget* parent) : QWidget(parent), titel_(titel)
{
    setAccessibleName(titel);
    setMinimumSize(240, 150);
}

void Staafgrafiek::zet(const QList<Staaf>& staven, double maximum)
{
    staven_ = staven;
    leeg_.clear();
    maximum_ = maximum;
    if (maximum_ <= 0)
        for (const Staaf& s : staven_)
            maximum_ = std::max(maximum_, s.waarde);
    QStringList beschrijving;
    for (const Staaf& s : staven_)
        beschrijving << s.label + QStringLiteral(": ") + (s.tekst.isEmpty() ? QString::number(s.waarde) : s.tekst);
    setAccessibleDescription(beschrijving.join(QStringLiteral("; ")));
    update();
}

void Staafgrafiek::zetLeeg(const QString& melding)
{
    staven_.clear();
    leeg_ = melding;
    setAccessibleDescription(melding);
    update();
}

QRect Staafgrafiek::vlak() const
{
    return rect().adjusted(marge, titelHoogte, -marge, -labelHoogte);
}

QRect Staafgrafiek::staafRect(int i) const
{
    const QRect v = vlak();
    const int n = int(staven_.size());
    if (i < 0 || i >= n || v.width() <= 0)
        return {};
    const double breedte = double(v.width()) / n;
    const int x = v.left() + int(i * breedte + breedte * 0.15);
    const int w = std::max(1, int(breedte * 0.7));
    const double deel = maximum_ > 0 ? std::clamp(staven_.at(i).waarde / maximum_, 0.0, 1.0) : 0.0;
    const int h = int(deel * v.height() + 0.5);
    return QRect(x, v.bottom() + 1 - h, w, h);
}

void Staafgrafiek::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Kleur::lichtgeel);
    p.setPen(Kleur::marine);
    p.setFont(arial(11));
    p.drawText(QRect(marge, 0, width() - 2 * marge, titelHoogte), Qt::AlignLeft | Qt::AlignVCenter, titel_);
    const QRect v = vlak();
    if (staven_.isEmpty()) {
        p.setFont(arial(10, false));
        p.drawText(v, Qt::AlignCenter | Qt::TextWordWrap, leeg_);
        return;
    }
    p.setPen(QPen(Kleur::zilver, 1));
    p.drawLine(v.left(), v.bottom() + 1, v.right(), v.bottom() + 1);
    const int n = int(staven_.size());
    // With many bars only every few labels fit; the figures on the bars say the rest.
    const int stap = std::max(1, int(std::ceil(n * 40.0 / std::max(1, v.width()))));
    const QFont tekstFont = arial(9);
    for (int i = 0; i < n; ++i) {
        const QRect r = staafRect(i);
        p.fillRect(r, staafKleur);
        const Staaf& s = staven_.at(i);
        const QFontMetrics fm(tekstFont);
        p.setFont(tekstFont);
        if (!s.tekst.isEmpty() && fm.horizontalAdvance(s.tekst) <= r.width() + 12) {
            const bool binnen = r.height() >= fm.height() + 4;
            p.setPen(binnen ? Kleur::wit : Kleur::marine);
            const QRect plek = binnen ? QRect(r.left() - 6, r.top() + 2, r.width() + 12, fm.height())
                                      : QRect(r.left() - 6, r.top() - fm.height() - 1, r.width() + 12, fm.height());
            p.drawText(plek, Qt::AlignCenter, s.tekst);
        }
        if (i % stap == 0 || i == n - 1) {
            p.setPen(Kleur::marine);
            p.setFont(arial(9, false));
            const int midden = r.center().x();
            p.drawText(QRect(midden - 60, v.bottom() + 3, 120, labelHoogte - 3), Qt::AlignHCenter | Qt::AlignTop,
                       s.label);
        }
    }
}
