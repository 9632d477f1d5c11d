#pragma once

#include "GifSplitter.h"

#include <QImage>
#include <QSize>

// Turns the frames of one file, in their order, into the pictures they show. Each frame's own image
// is decoded from memory and painted onto the logical screen over what the frames before it left,
// as GIF says: its transparent pixels let the picture below show, and once its time is over the
// frame stays (disposal 0, 1, and the values GIF leaves undefined), is cleared to transparent (2),
// or gives back what lay under it (3). The screen starts transparent. The pixels that one file's
// frames take, decoded and kept, stay within a budget: a crafted header can announce a huge screen
// for thousands of tiny frames.
class GifFrameDecoder {
public:
    // Pixels that one file's frames may take together (64 MB of ARGB); the mascot needs about
    // seven hundred thousand.
    static constexpr qint64 maxTotalPixels = 16LL << 20;

    // The whole logical screen as the frame shows it, or a null image when the frame cannot be
    // shown; failure() then tells why.
    QImage decode(const GifFrame& frame);
    GifFailure failure() const { return failure_; }

    // The logical screen of the stream's descriptor; a side it gives as 0 reaches as far as `area`.
    static QSize screenSize(const QByteArray& stream, const QRect& area);

private:
    QImage fail(GifFailure why);

    qint64 spent_ = 0;
    GifFailure failure_ = GifFailure::None;
    QImage screen_;
    QImage under_;     // what the last frame covered, when it gives it back after its time
    QRect toClear_;    // the last frame's rectangle, when it is cleared after its time
    int disposal_ = 0; // the last frame's
};
