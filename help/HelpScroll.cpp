#include "HelpScroll.h"

#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace {
// Rounds towards minus infinity, also for negative a; b > 0.
int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
} // namespace

QStringList HelpScroll::leesTekst(const QByteArray& bytes)
{
    // Lines past the last slot are never shown: only the bytes up to the end of line MaxRegels count.
    qsizetype pos = -1;
    for (int n = 0; n < MaxRegels; ++n) {
        pos = bytes.indexOf('\n', pos + 1);
        if (pos < 0)
            break;
    }
    const QByteArrayView deel = QByteArrayView(bytes).first(pos < 0 ? bytes.size() : pos + 1);

    // Stateless, so that a sequence cut off at the end counts as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString tekst = utf8(deel);
    if (utf8.hasError())
        tekst = QString::fromLatin1(deel);
    if (tekst.isEmpty())
        return {};
    if (tekst.endsWith(QLatin1Char('\n')))
        tekst.chop(1);
    QStringList regels = tekst.split(QLatin1Char('\n'));
    for (QString& r : regels)
        if (r.endsWith(QLatin1Char('\r')))
            r.chop(1);
    return regels;
}

QRgb HelpScroll::kleur(int y)
{
    if (y >= 245)
        return qRgb(255, 255, 255);
    if (y > 30) {
        const int r = std::min(255, static_cast<int>(std::lround(y * 255.0 / 235.0)));
        return qRgb(r, r, 255);
    }
    return qRgb(0, 0, 0);
}

void HelpScroll::laad(QStringList regels, int hoogte)
{
    HelpRegels = std::move(regels);
    if (HelpRegels.size() > MaxRegels)
        HelpRegels.resize(MaxRegels);
    H_ = hoogte;
    TekstY = hoogte;
    sluitKnop_ = HelpRegels.isEmpty();
}

HelpScroll::Bereik HelpScroll::teTekenen(int boven, int onder) const
{
    // Line k touches the pane when TekstY + 18 k + onder > 0 and TekstY + 18 k - boven < H.
    const int eerste = floorDiv(-onder - TekstY, Afstand) + 1;
    const int laatste = floorDiv(H_ + boven - TekstY - 1, Afstand);
    return {std::max(1, eerste), std::min(AantalRegels(), laatste)};
}

HelpScroll::Tik HelpScroll::tik(const std::function<void()>& laadStappen)
{
    // Only the last line decides: it is the highest of the block.
    const bool voorbij = !HelpRegels.isEmpty() && y(AantalRegels()) < -25;
    if (voorbij) {
        laadStappen();
        sluitKnop_ = true;
    }
    --TekstY;
    return voorbij ? Tik::NieuweRonde : Tik::Verder;
}
