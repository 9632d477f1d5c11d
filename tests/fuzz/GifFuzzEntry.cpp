#include "GifFuzzEntry.h"

#include "GifFrameDecoder.h"
#include "GifSplitter.h"

#include <QByteArray>

int fuzzGif(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const GifSplit split = GifSplitter::split(file);
    GifFrameDecoder decoder;
    int decoded = 0;
    for (const GifFrame& frame : split.frames) {
        const QImage picture = decoder.decode(frame);
        if (picture.isNull())
            break; // the loader stops at the first frame it cannot show
        ++decoded;
    }
    return decoded;
}
