#include "GifFrameDecoder.h"

#include "Pictures.h"

#include <algorithm>

namespace {
int byteAt(const QByteArray& bytes, qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); }
int word(const QByteArray& bytes, qsizetype i) { return byteAt(bytes, i) + 256 * byteAt(bytes, i + 1); }
} // namespace

qint64 GifFrameDecoder::canvasPixels(const QByteArray& stream)
{
    if (stream.size() < 13)
        return 0;
    const int screenWidth = word(stream, 6);
    const int screenHeight = word(stream, 8);
    const int flags = byteAt(stream, 10);
    qsizetype at = 13 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0);
    // Extensions come before the image; each is a label and sub-blocks up to an empty one.
    while (at < stream.size() && byteAt(stream, at) == 0x21) {
        for (at += 2; at < stream.size();) {
            const int length = byteAt(stream, at);
            at += 1 + length;
            if (length == 0)
                break;
        }
    }
    if (at + 9 > stream.size() || byteAt(stream, at) != 0x2C)
        return 0;
    const qint64 width = std::max(screenWidth, word(stream, at + 1) + word(stream, at + 5));
    const qint64 height = std::max(screenHeight, word(stream, at + 3) + word(stream, at + 7));
    return width * height;
}

QImage GifFrameDecoder::decode(const GifFrame& frame)
{
    spent_ += canvasPixels(frame.stream);
    if (spent_ > maxTotalPixels) {
        failure_ = GifFailure::TooLarge;
        return {};
    }
    const QImage canvas = Pictures::decode(frame.stream, "gif");
    if (canvas.isNull()) {
        failure_ = GifFailure::BadPicture;
        return {};
    }
    const QRect inside = frame.area.intersected(canvas.rect());
    // Frames that fill the screen, as the mascot's do, need no copy.
    return inside.isEmpty() || inside == canvas.rect() ? canvas : canvas.copy(inside);
}
