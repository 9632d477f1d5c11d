#include "RegelTekenaar.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringView>

RegelTekenaar::Deel RegelTekenaar::deel(const QString& regel, const QFontMetricsF& maat, qreal breedte)
{
    if (regel.size() <= MaxVolledig)
        return {0, regel.size(), -maat.horizontalAdvance(regel) / 2.0};
    // Shaping the whole line would take as long as shaping the whole help text many times over: its
    // width is summed from the widths of its characters, which leaves out only kerning. The part
    // drawn reaches half a frame further on each side than the frame, more than that can add up to.
    QHash<char32_t, qreal> breedtes;
    // The width of the character at i, a surrogate pair as one; i moves past it.
    const auto volgende = [&](qsizetype& i) {
        const qsizetype n =
            regel.at(i).isHighSurrogate() && i + 1 < regel.size() && regel.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QStringView teken = QStringView(regel).sliced(i, n);
        i += n;
        const char32_t code = n == 2 ? QChar::surrogateToUcs4(teken[0], teken[1]) : teken[0].unicode();
        auto it = breedtes.constFind(code);
        if (it == breedtes.cend())
            it = breedtes.insert(code, maat.horizontalAdvance(teken.toString()));
        return *it;
    };
    qreal totaal = 0;
    for (qsizetype i = 0; i < regel.size();)
        totaal += volgende(i);
    const qreal midden = totaal / 2.0;
    qsizetype van = -1, i = 0;
    qreal x = 0, links = 0;
    while (i < regel.size() && x <= midden + breedte) {
        if (van < 0 && x >= midden - breedte) {
            van = i;
            links = x - midden;
        }
        x += volgende(i);
    }
    if (van < 0) // a single character wider than the frame
        return {i, 0, 0};
    return {van, i - van, links};
}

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
            const Deel d = deel(regel, maat, breedte);
            it = opmaak_.insert(k, Opmaak{QStaticText(regel.sliced(d.van, d.lengte)), d.links});
            it->tekst.setTextFormat(Qt::PlainText);
            it->tekst.prepare(p.transform(), letter_);
        }
        const int y = scroll.y(k);
        p.setPen(QColor(HelpScroll::kleur(y)));
        p.drawStaticText(QPointF(midden + it->links, y), it->tekst);
    }
}
