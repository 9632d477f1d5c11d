#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>

// Why a mascot file could not be split or shown. The number of each kind is the one that the
// message "Error No. n when reading file" carries.
enum class GifFailure : int {
    None = 0,
    NotGif = -1,        // no "GIF" signature, or no graphic control extension at all
    Unreadable = 1,     // the file could not be opened or read
    PieceTooShort = 2,  // a frame too short to hold its delay or its position
    BadPicture = 3,     // a frame stream the picture decoder rejects
    CountOverflow = 4,  // more frames than the 16-bit frame count holds
    TooLarge = 5,       // the frames or their pictures together would take too much memory
};

// One frame: a stream that reads as a GIF file of its own (the file's header followed by the
// frame's piece), its display time, and its offset on the logical screen.
struct GifFrame {
    QByteArray stream;
    qint32 displayMs = 0;
    qint32 x = 0; // offsets are read for every frame but the first, which keeps element 0's place
    qint32 y = 0;
    QRect area;   // the image descriptor's rectangle, or null when the piece holds none at its place
};

struct GifSplit {
    GifFailure failure = GifFailure::None;
    QList<GifFrame> frames; // on failure: the frames that came before it
};

// Cuts an animated GIF into single-frame streams by a plain byte search for 00 21 F9, the block
// terminator before each graphic control extension. It does not follow the block structure: the
// three bytes count wherever they stand, inside image data too.
class GifSplitter {
public:
    // Memory that the frame streams together may take; every stream repeats the header.
    static constexpr qint64 maxTotalBytes = 48LL << 20;
    // The frame count is a signed 16-bit number: a file with more frames than that overflows it.
    static constexpr int maxFrames = 32767;

    static GifSplit split(const QByteArray& file);
};
