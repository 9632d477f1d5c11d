#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>

// Why a mascot file could not be split or shown. The number of each kind is the one that the
// message "Error No. n when reading file" carries.
enum class GifFailure : int {
    None = 0,
    NotGif = -1,       // no "GIF" signature, or no graphic control extension at all
    Unreadable = 1,    // the file could not be opened or read
    Broken = 2,        // the blocks break off before their end, or a block GIF does not know
    BadPicture = 3,    // a frame stream the picture decoder rejects
    CountOverflow = 4, // more frames than the 16-bit frame count holds
    TooLarge = 5,      // the file or the frames' pictures together would take too much memory
};

// One frame: a stream that reads as a GIF file of its own (the file's screen descriptor and colour
// table, the frame's graphic control extension, its image and the trailer), its display time, and
// its offset on the logical screen.
struct GifFrame {
    QByteArray stream;
    qint32 displayMs = 0;
    qint32 x = 0; // offsets are read for every frame but the first, which keeps element 0's place
    qint32 y = 0;
    QRect area; // the image's own rectangle; null for the first frame, which fills the screen
};

struct GifSplit {
    GifFailure failure = GifFailure::None;
    QList<GifFrame> frames; // on failure: the frames that came before it
};

// Cuts an animated GIF into single-frame streams by walking its blocks: every image is a frame, with
// the delay of the graphic control extension before it. Other extensions (application, comment,
// wherever they stand) are stepped over, so bytes inside them, a colour table or image data never
// cut a frame.
class GifSplitter {
public:
    // A mascot file larger than this is not read. The streams together take at most the file's size
    // and a screen descriptor, colour table and control extension per frame.
    static constexpr qint64 maxFileBytes = 48LL << 20;
    // The frame count is a signed 16-bit number: a file with more frames than that overflows it.
    static constexpr int maxFrames = 32767;
    // Browsers show a frame of 0 or 1 hundredth for this long, so that such a file still animates.
    static constexpr qint32 shortDelayMs = 100;

    static GifSplit split(const QByteArray& file);

    // The display time of a delay in hundredths of a second.
    static qint32 displayMs(int delay) { return delay <= 1 ? shortDelayMs : qint32(delay) * 10; }
};
