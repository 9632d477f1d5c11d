#include "Landschap.h"

#include "Pictures.h"
#include "ProgramFolder.h"
#include "RegularFile.h"
#include "ScherpBeeld.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {
// The screens that fill the window all have its size: one rendering serves them all, and the
// scene is read again only when the window's size, the layout's place or the screen's density
// changes. An image, not a pixmap, so that it may outlive the application object.
struct Weergave {
    QString pad;
    QSize venster;
    QPoint opmaak;
    qreal ratio = 0;
    QImage beeld; // null when the scene cannot be read
};

// The part of the scene that lies in a window of `venster` with the layout at `opmaak`, in the
// screen's pixels; past the scene's edges its outermost pixels run on. Only that part is decoded:
// on a large screen the larger rendering is several times the window.
QImage maak(const QByteArray& bytes, QSize venster, QPoint opmaak, qreal ratio)
{
    QByteArray kopie = bytes;
    QBuffer buffer(&kopie);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lezer(&buffer);
    Pictures::kiesSoort(lezer, bytes);
    const QSize groot = lezer.size();
    if (!groot.isValid())
        return {};
    const double s = double(groot.width()) / Landschap::maat.width();
    const QRect raam(Landschap::midden - opmaak, venster);
    const QRect deel = raam.intersected(QRect(QPoint(), Landschap::maat));
    const auto px = [ratio](int v) { return int(std::lround(v * ratio)); };
    if (deel.isEmpty())
        return {};
    lezer.setClipRect(QRect(int(std::lround(deel.x() * s)), int(std::lround(deel.y() * s)),
                            int(std::lround(deel.width() * s)), int(std::lround(deel.height() * s)))
                          .intersected(QRect(QPoint(), groot)));
    const QPoint hoek = deel.topLeft() - raam.topLeft();
    const QRect plek(px(hoek.x()), px(hoek.y()), px(hoek.x() + deel.width()) - px(hoek.x()),
                     px(hoek.y() + deel.height()) - px(hoek.y()));
    QImage stuk = lezer.read();
    if (stuk.isNull())
        return {};
    if (stuk.size() != plek.size())
        stuk = stuk.scaled(plek.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage doel(px(venster.width()), px(venster.height()), QImage::Format_RGB32);
    // Three columns and three rows: the scene in the middle, its edge rows and columns beside it.
    const int xs[] = {0, plek.left(), plek.right() + 1, doel.width()};
    const int ys[] = {0, plek.top(), plek.bottom() + 1, doel.height()};
    const int bx[] = {0, 0, stuk.width() - 1}, bw[] = {1, stuk.width(), 1};
    const int by[] = {0, 0, stuk.height() - 1}, bh[] = {1, stuk.height(), 1};
    QPainter p(&doel);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const QRect vak(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
            if (!vak.isEmpty())
                p.drawImage(vak, stuk, QRect(bx[i], by[j], bw[i], bh[j]));
        }
    return doel;
}
} // namespace

bool Landschap::teken(QPainter& p, const QWidget* scherm, const QRect& gebied, QPoint opmaak)
{
    static Weergave w;
    const QString pad = ProgramFolder::beeld(QStringLiteral("uil01_rand.jpg"));
    const qreal ratio = scherm->devicePixelRatioF();
    if (w.pad != pad || w.venster != scherm->size() || w.opmaak != opmaak || w.ratio != ratio) {
        const std::optional<QByteArray> bytes =
            RegularFile::read(ScherpBeeld::bron(pad, ratio), Pictures::maxFileBytes);
        w = {pad, scherm->size(), opmaak, ratio, bytes ? maak(*bytes, scherm->size(), opmaak, ratio) : QImage()};
        w.beeld.setDevicePixelRatio(ratio);
    }
    if (w.beeld.isNull())
        return false;
    p.drawImage(gebied, w.beeld, QRectF(gebied.topLeft() * ratio, gebied.size() * ratio));
    return true;
}
