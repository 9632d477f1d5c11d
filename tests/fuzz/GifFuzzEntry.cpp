#include "GifFuzzEntry.h"

#include "GifFrameDecoder.h"
#include "GifSplitter.h"

#include <QByteArray>
#include <QImage>

#include <cstdlib>

namespace {
// What every split must give, whatever the input: streams that read as single-frame GIF files of
// the input's own screen descriptor, no more frames than the count holds, no frames on NotGif, and
// display times the mascot's timer can show.
void checkSplit(const QByteArray& file, const GifSplit& split)
{
    bool sound = split.frames.size() <= GifSplitter::maxFrames;
    sound = sound && (split.failure != GifFailure::NotGif || split.frames.isEmpty());
    for (const GifFrame& frame : split.frames) {
        sound = sound && frame.stream.startsWith(file.first(13)) && frame.stream.endsWith('\x3B');
        sound = sound && frame.displayMs >= 20;
    }
    if (!sound)
        std::abort();
}
} // namespace

int fuzzGif(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const GifSplit split = GifSplitter::split(file);
    checkSplit(file, split);
    GifFrameDecoder decoder;
    int decoded = 0;
    QSize screen;
    for (const GifFrame& frame : split.frames) {
        const QImage picture = decoder.decode(frame);
        if (picture.isNull())
            break; // the loader stops at the first frame it cannot show
        // Every frame is the whole logical screen, within the budget of pixels.
        if (decoded == 0)
            screen = picture.size();
        if (picture.size() != screen || qint64(screen.width()) * screen.height() > GifFrameDecoder::maxTotalPixels)
            std::abort();
        ++decoded;
    }
    return decoded;
}
