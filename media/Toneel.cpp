#include "Toneel.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

Toneel::Toneel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgAnimGifToneel"));
    // Clicks on the mascot reach the screen under it, as they did on the frames' labels.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRegion Toneel::verschil(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return QRegion(a.rect() | b.rect());
    if (a.depth() != 32)
        return a == b ? QRegion() : QRegion(a.rect());
    const int w = a.width();
    QRegion anders;
    for (int band = 0; band < a.height(); band += bandHoogte) {
        int top = -1;
        int bottom = -1;
        int left = w;
        int right = -1;
        for (int y = band; y < std::min(a.height(), band + bandHoogte); ++y) {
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
        if (top >= 0)
            anders += QRect(QPoint(left, top), QPoint(right, bottom));
    }
    return anders;
}

void Toneel::toon(const QRect& plek, const QImage& beeld)
{
    if (plek != geometry() || beeld_.isNull() != beeld.isNull()) {
        // A new place, or a picture where there was none: the toolkit repaints what it covers.
        beeld_ = beeld;
        setGeometry(plek);
        update();
        return;
    }
    const QRegion anders = verschil(beeld_, beeld);
    beeld_ = beeld;
    if (anders.isEmpty())
        return;
    // From device pixels to the widget's own, rounded outwards.
    const qreal dpr = beeld.devicePixelRatio();
    QRegion deel;
    for (const QRect& r : anders)
        deel += QRectF(r.x() / dpr, r.y() / dpr, r.width() / dpr, r.height() / dpr).toAlignedRect();
    // Painted and sent now: waiting for the toolkit's own update would take another turn of the
    // event loop for every frame.
    repaint(deel);
}

void Toneel::paintEvent(QPaintEvent* event)
{
    if (beeld_.isNull())
        return;
    QPainter p(this);
    // One rectangle at a time, as the screen under it paints (see Rekenscherm::paintEvent).
    for (const QRect& r : event->region()) {
        p.setClipRect(r);
        p.drawImage(QPointF(0, 0), beeld_);
    }
}
