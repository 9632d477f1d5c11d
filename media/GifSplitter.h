#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>

// Why a mascot file could not be split or shown. The number of each kind is the one that the
// message "Error No. n when reading file" carries.
enum class GifFailure : int {
    None = 0,
    NotGif = -1,       // no GIF87a or GIF89a signature, or too short for the screen descriptor and colour table
    Unreadable = 1,    // the file could not be opened or read
    Broken = 2,        // the blocks break off before their end, or a block GIF does not know
    BadPicture = 3,    // a frame stream the picture decoder rejects
    CountOverflow = 4, // more frames than the 16-bit frame count holds
    TooLarge = 5,      // the file or the frames' pictures together would take too much memory
};

// One frame as the file stores it: a stream that reads as a GIF file of its own (the file's screen
// descriptor and colour table, the frame's graphic control extension, its image and the trailer),
// its display time, the rectangle it paints on the logical screen, and what becomes of that
// rectangle once its time is over. Many encoders store only what changed since the frame before,
// so a stream alone is not yet what the frame looks like (see GifFrameDecoder).
struct GifFrame {
    QByteArray stream;
    qint32 displayMs = 0;
    QRect area;
    int disposal = 0; // 0 and 1 leave the frame, 2 clears its rectangle, 3 restores what was there
};

struct GifSplit {
    GifFailure failure = GifFailure::None;
    QList<GifFrame> frames; // on failure: the frames that came before it
};

// Cuts a GIF into single-frame streams by walking its blocks: every image is a frame, with the delay
// and disposal of the graphic control extension before it, when there is one (a GIF87a file has
// none). Other extensions (application, comment, wherever they stand) are stepped over, so bytes
// inside them, a colour table or image data never cut a frame.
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
