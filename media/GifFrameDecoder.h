#pragma once

#include "GifSplitter.h"

#include <QImage>

// Decodes the frame streams of one file from memory. The decoder paints a frame onto the whole
// logical screen; a frame that has its own rectangle is cut back to it, so that its offset places
// it. The canvases of all frames together are kept within a budget: every frame repeats the
// header, and a crafted header can announce a huge screen for thousands of tiny frames.
class GifFrameDecoder {
public:
    // Pixels that the canvases of one file's frames may cover together (64 MB of ARGB); the
    // mascot needs about one million.
    static constexpr qint64 maxTotalPixels = 16LL << 20;

    // A null image when the frame cannot be shown; failure() then tells why.
    QImage decode(const GifFrame& frame);
    GifFailure failure() const { return failure_; }

    // At most the pixels that decoding the stream's first image paints: the logical screen, or the
    // image's own extent where the decoder distrusts the screen's size. 0 without an image.
    static qint64 canvasPixels(const QByteArray& stream);

private:
    qint64 spent_ = 0;
    GifFailure failure_ = GifFailure::None;
};
