#include "GifFrameDecoder.h"

#include "Pictures.h"

#include <QPainter>

namespace {

int byteAt(const QByteArray& bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes.at(i));
}
int word(const QByteArray& bytes, qsizetype i)
{
    return byteAt(bytes, i) + 256 * byteAt(bytes, i + 1);
}

void put16(QByteArray& bytes, qsizetype i, int value)
{
    bytes[i] = char(value & 0xFF);
    bytes[i + 1] = char((value >> 8) & 0xFF);
}

qint64 pixels(QSize size)
{
    return size.isEmpty() ? 0 : qint64(size.width()) * size.height();
}

// The frame's stream with the logical screen shrunk to the frame's own rectangle and the image
// moved to its corner: decoded so, the picture holds the frame's pixels and nothing else, however
// far outside the screen the file places it. Null when the stream holds no image descriptor.
QByteArray ownStream(const GifFrame& frame)
{
    QByteArray stream = frame.stream;
    if (stream.size() < 13)
        return {};
    const int flags = byteAt(stream, 10);
    qsizetype at = 13 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0);
    // The splitter puts at most the control extension before the image: a label and sub-blocks up to
    // an empty one.
    while (at + 1 < stream.size() && byteAt(stream, at) == 0x21) {
        for (at += 2; at < stream.size();) {
            const int length = byteAt(stream, at);
            at += 1 + length;
            if (length == 0)
                break;
        }
    }
    if (at + 9 > stream.size() || byteAt(stream, at) != 0x2C)
        return {};
    put16(stream, 6, frame.area.width());
    put16(stream, 8, frame.area.height());
    put16(stream, at + 1, 0);
    put16(stream, at + 3, 0);
    return stream;
}

} // namespace

QSize GifFrameDecoder::screenSize(const QByteArray& stream, const QRect& area)
{
    if (stream.size() < 10)
        return {};
    const int width = word(stream, 6);
    const int height = word(stream, 8);
    return QSize(width > 0 ? width : area.x() + area.width(), height > 0 ? height : area.y() + area.height());
}

QImage GifFrameDecoder::fail(GifFailure why)
{
    failure_ = why;
    return {};
}

QImage GifFrameDecoder::decode(const GifFrame& frame)
{
    const QSize size = screen_.isNull() ? screenSize(frame.stream, frame.area) : screen_.size();
    // Counted before anything is allocated: the frame's own picture and the whole screen it shows.
    spent_ += pixels(frame.area.size()) + pixels(size);
    if (spent_ > maxTotalPixels)
        return fail(GifFailure::TooLarge);
    if (size.isEmpty())
        return fail(GifFailure::BadPicture);

    // A frame wholly outside the screen shows nothing: its pixels are not decoded at all.
    QImage own;
    if (frame.area.intersects(QRect(QPoint(0, 0), size))) {
        own = Pictures::decode(ownStream(frame), "gif");
        if (own.isNull())
            return fail(GifFailure::BadPicture);
    }
    if (screen_.isNull()) {
        screen_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (screen_.isNull())
            return fail(GifFailure::TooLarge);
        screen_.fill(Qt::transparent);
    }

    // What the frame before leaves behind once its time is over.
    if (disposal_ == 3) {
        screen_ = under_;
    } else if (disposal_ == 2) {
        QPainter clear(&screen_);
        clear.setCompositionMode(QPainter::CompositionMode_Source);
        clear.fillRect(toClear_, Qt::transparent);
    }
    disposal_ = frame.disposal;
    toClear_ = frame.area;
    under_ = disposal_ == 3 ? screen_ : QImage();

    if (!own.isNull()) {
        QPainter p(&screen_);
        p.drawImage(frame.area.topLeft(), own);
    }
    return screen_;
}
