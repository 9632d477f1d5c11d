#include "Toneel.h"

#include <QPaintEvent>
#include <QPainter>

#include <cstring>

Toneel::Toneel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgAnimGifToneel"));
    // Clicks on the mascot reach the screen under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRect Toneel::verschil(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return a.rect() | b.rect();
    if (a.depth() != 32)
        return a == b ? QRect() : a.rect();
    const int w = a.width();
    int top = -1;
    int bottom = -1;
    int left = w;
    int right = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const quint32*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const quint32*>(b.constScanLine(y));
        if (std::memcmp(p, q, size_t(w) * 4) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x = 0;
        while (x < left && p[x] == q[x])
            ++x;
        left = std::min(left, x);
        x = w - 1;
        while (x > right && p[x] == q[x])
            --x;
        right = std::max(right, x);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

namespace {
bool ondoorzichtig(const QImage& premultiplied)
{
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* p = reinterpret_cast<const quint32*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x)
            if (qAlpha(p[x]) != 255)
                return false;
    }
    return true;
}
} // namespace

const QImage& Toneel::getekend(const QImage& plaatje)
{
    const qreal dpr = devicePixelRatioF();
    const QSize maat = (QSizeF(size()) * dpr).toSize();
    QImage& klaar = getekend_[plaatje.cacheKey()];
    if (klaar.size() == maat && qFuzzyCompare(klaar.devicePixelRatio(), dpr))
        return klaar;
    // As a label stretches its picture: smoothly, and not at all when it has the size already.
    klaar = plaatje.size() == maat ? plaatje : plaatje.scaled(maat, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (klaar.format() != QImage::Format_ARGB32_Premultiplied)
        klaar = klaar.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // An opaque picture is copied onto the screen, where one with an alpha channel is blended pixel
    // by pixel, which takes three times as long.
    if (ondoorzichtig(klaar))
        klaar.reinterpretAsFormat(QImage::Format_RGB32);
    klaar.setDevicePixelRatio(dpr);
    return klaar;
}

void Toneel::toon(const QImage& plaatje)
{
    if (plaatje.isNull() || size().isEmpty()) {
        beeld_ = QImage();
        getekend_.clear();
        update();
        return;
    }
    const QImage& nieuw = getekend(plaatje);
    const QRect anders = verschil(beeld_, nieuw);
    const bool wasLeeg = beeld_.isNull();
    beeld_ = nieuw;
    if (wasLeeg) {
        update();
        return;
    }
    if (anders.isEmpty())
        return;
    // From device pixels to the widget's own, rounded outwards. Painted and sent now: waiting for the
    // toolkit's own update would take another turn of the event loop for every frame.
    const qreal dpr = nieuw.devicePixelRatio();
    repaint(QRectF(anders.x() / dpr, anders.y() / dpr, anders.width() / dpr, anders.height() / dpr).toAlignedRect());
}

void Toneel::paintEvent(QPaintEvent*)
{
    if (beeld_.isNull())
        return;
    // The painter keeps to the event's rectangle by itself.
    QPainter(this).drawImage(QPointF(0, 0), beeld_);
}
