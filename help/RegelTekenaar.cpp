#include "RegelTekenaar.h"

#include <QFontMetricsF>
#include <QPainter>

void RegelTekenaar::teken(QPainter& p, const HelpScroll& scroll, int eerste, int laatste, int breedte)
{
    // Only the lines of this frame keep their layout: the next frame needs nearly the same ones.
    for (auto it = opmaak_.begin(); it != opmaak_.end();)
        it = it.key() < eerste || it.key() > laatste ? opmaak_.erase(it) : std::next(it);
    p.setFont(letter_);
    const QFontMetricsF maat(letter_, p.device());
    const qreal midden = breedte / 2.0;
    for (int k = eerste; k <= laatste; ++k) {
        auto it = opmaak_.find(k);
        if (it == opmaak_.end()) {
            const QString& regel = scroll.regel(k);
            it = opmaak_.insert(k, Opmaak{QStaticText(regel), maat.horizontalAdvance(regel)});
            it->tekst.setTextFormat(Qt::PlainText);
            it->tekst.prepare(p.transform(), letter_);
        }
        const int y = scroll.y(k);
        p.setPen(QColor(HelpScroll::kleur(y)));
        p.drawStaticText(QPointF(midden - it->breedte / 2.0, y), it->tekst);
    }
}
