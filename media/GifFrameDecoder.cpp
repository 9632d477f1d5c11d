#include "GifFrameDecoder.h"

#include "GifSplitter.h"
#include "Pictures.h"

QImage GifFrameDecoder::decode(const GifFrame& frame)
{
    const QImage canvas = Pictures::decode(frame.stream, "gif");
    if (canvas.isNull() || frame.area.isNull())
        return canvas;
    const QRect inside = frame.area.intersected(canvas.rect());
    return inside.isEmpty() ? canvas : canvas.copy(inside);
}
