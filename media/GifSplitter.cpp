#include "GifSplitter.h"

namespace {

constexpr int extensionIntroducer = 0x21;
constexpr int imageSeparator = 0x2C;
constexpr int trailer = 0x3B;
constexpr int controlLabel = 0xF9;
constexpr int plainTextLabel = 0x01;
constexpr qsizetype screenDescriptorEnd = 13;
constexpr qsizetype imageDescriptorSize = 10;

int byteAt(QByteArrayView bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes.at(i));
}

int word(QByteArrayView bytes, qsizetype i)
{
    return byteAt(bytes, i) + 256 * byteAt(bytes, i + 1);
}

// The bytes of the colour table that a packed field announces.
qsizetype colourTableSize(int packed)
{
    return packed & 0x80 ? 3 * (qsizetype(2) << (packed & 7)) : 0;
}

// Just past the sub-blocks that start at `at`, their empty terminator included; -1 when the file
// ends before them.
qsizetype skipSubBlocks(QByteArrayView file, qsizetype at)
{
    while (at < file.size()) {
        const int length = byteAt(file, at);
        at += 1 + length;
        if (length == 0)
            return at;
    }
    return -1;
}

QByteArray frameStream(QByteArrayView header, QByteArrayView control, QByteArrayView image)
{
    QByteArray stream;
    stream.reserve(header.size() + control.size() + image.size() + 1);
    stream.append(header).append(control).append(image).append(char(trailer));
    return stream;
}

// Walks the blocks behind the screen descriptor and its colour table.
class Walk {
public:
    Walk(QByteArrayView file, qsizetype headerEnd) : file_(file), header_(file.first(headerEnd)), at_(headerEnd) {}

    GifSplit run()
    {
        GifSplit result;
        while (result.failure == GifFailure::None && at_ < file_.size() && byteAt(file_, at_) != trailer) {
            const int introducer = byteAt(file_, at_);
            if (introducer == extensionIntroducer)
                result.failure = extension();
            else if (introducer == imageSeparator)
                result.failure = image(result.frames);
            else
                result.failure = GifFailure::Broken;
        }
        if (result.failure == GifFailure::None && result.frames.isEmpty())
            result.failure = GifFailure::Broken;
        if (result.failure == GifFailure::CountOverflow)
            result.frames.clear();
        return result;
    }

private:
    GifFailure extension()
    {
        const qsizetype end = at_ + 1 < file_.size() ? skipSubBlocks(file_, at_ + 2) : -1;
        if (end < 0)
            return GifFailure::Broken;
        const int label = byteAt(file_, at_ + 1);
        if (label == controlLabel) {
            // The delay stands in the first sub-block, which must hold at least the four data bytes.
            if (byteAt(file_, at_ + 2) < 4)
                return GifFailure::Broken;
            control_ = file_.sliced(at_, end - at_);
        } else if (label == plainTextLabel) {
            control_ = {}; // plain text is drawn too, and uses up the control extension before it
        }
        at_ = end;
        return GifFailure::None;
    }

    GifFailure image(QList<GifFrame>& frames)
    {
        if (at_ + imageDescriptorSize > file_.size())
            return GifFailure::Broken;
        // Behind the descriptor and its colour table: the LZW code size, then the data sub-blocks.
        const qsizetype data = at_ + imageDescriptorSize + colourTableSize(byteAt(file_, at_ + 9));
        const qsizetype end = data < file_.size() ? skipSubBlocks(file_, data + 1) : -1;
        if (end < 0)
            return GifFailure::Broken;
        if (frames.size() == GifSplitter::maxFrames)
            return GifFailure::CountOverflow;

        GifFrame frame;
        frame.displayMs = GifSplitter::displayMs(control_.isEmpty() ? 0 : word(control_, 4));
        frame.disposal = control_.isEmpty() ? 0 : (byteAt(control_, 3) >> 2) & 7;
        frame.area = QRect(word(file_, at_ + 1), word(file_, at_ + 3), word(file_, at_ + 5), word(file_, at_ + 7));
        frame.stream = frameStream(header_, control_, file_.sliced(at_, end - at_));
        frames.append(std::move(frame));
        control_ = {};
        at_ = end;
        return GifFailure::None;
    }

    QByteArrayView file_;
    QByteArrayView header_;
    qsizetype at_;
    QByteArrayView control_; // the graphic control extension that waits for its image
};

} // namespace

GifSplit GifSplitter::split(const QByteArray& file)
{
    if (!(file.startsWith("GIF87a") || file.startsWith("GIF89a")) || file.size() < screenDescriptorEnd)
        return GifSplit{GifFailure::NotGif, {}};
    const qsizetype headerEnd = screenDescriptorEnd + colourTableSize(byteAt(file, 10));
    if (headerEnd > file.size())
        return GifSplit{GifFailure::NotGif, {}};
    return Walk(file, headerEnd).run();
}
