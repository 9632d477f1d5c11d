#pragma once

#include <QImage>

struct GifFrame;

// Decodes one frame stream from memory. The decoder paints a frame onto the whole logical
// screen; a frame that has its own rectangle is cut back to it, so that its offset places it.
namespace GifFrameDecoder {
QImage decode(const GifFrame& frame);
} // namespace GifFrameDecoder
