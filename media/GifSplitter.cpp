#include "GifSplitter.h"

namespace {

const QByteArray separator("\x00\x21\xF9", 3);

int byteAt(const QByteArray& bytes, qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); }

int word(const QByteArray& bytes, qsizetype i) { return byteAt(bytes, i) + 256 * byteAt(bytes, i + 1); }

// Every offset of the separator, in order. It cannot overlap itself, so each search goes on right
// behind the last find. Stops counting once the frame count would overflow.
QList<qsizetype> findSeparators(const QByteArray& file)
{
    QList<qsizetype> found;
    for (qsizetype p = file.indexOf(separator); p >= 0; p = file.indexOf(separator, p + 3)) {
        found.append(p);
        if (found.size() > GifSplitter::maxFrames)
            break;
    }
    return found;
}

} // namespace

GifSplit GifSplitter::split(const QByteArray& file)
{
    GifSplit result;
    const QList<qsizetype> seps = findSeparators(file);
    // The header runs through the 00 21 of the first separator; without one it is the first byte.
    const QByteArray header = seps.isEmpty() ? file.left(1) : file.left(seps.first() + 2);
    if (seps.isEmpty() || !header.startsWith("GIF")) {
        result.failure = GifFailure::NotGif;
        return result;
    }
    if (seps.size() > maxFrames) {
        result.failure = GifFailure::CountOverflow;
        return result;
    }

    const qsizetype length = file.size();
    const qsizetype lastCursor = seps.last() + 3;
    const bool hasLastFrame = lastCursor < length - 1;
    const qint64 frameCount = seps.size() - 1 + (hasLastFrame ? 1 : 0);
    if (frameCount * header.size() + length > maxTotalBytes) {
        result.failure = GifFailure::TooLarge;
        return result;
    }

    result.frames.reserve(frameCount);
    for (qint64 e = 0; e < frameCount; ++e) {
        // A piece runs from the F9 of its separator through the 00 21 of the next one; the last
        // piece ends two bytes before the end of the file, where the terminator and trailer stand.
        const qsizetype from = seps.at(e) + 2;
        const qsizetype to = e + 1 < seps.size() ? seps.at(e + 1) + 1 : length - 3;
        const QByteArray piece = file.mid(from, to - from + 1);
        if (piece.size() < 5 || (e >= 1 && piece.size() < 12)) {
            result.failure = GifFailure::PieceTooShort;
            return result;
        }
        GifFrame frame;
        frame.displayMs = qint32(word(piece, 3)) * 10;
        if (e >= 1) {
            frame.x = word(piece, 8);
            frame.y = word(piece, 10);
            // The piece's own rectangle, when its image descriptor follows the control extension.
            if (piece.size() >= 16 && byteAt(piece, 7) == 0x2C)
                frame.area = QRect(frame.x, frame.y, word(piece, 12), word(piece, 14));
        }
        frame.stream = header + piece;
        result.frames.append(std::move(frame));
    }
    return result;
}
