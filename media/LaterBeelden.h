#pragma once

#include "BeeldRij.h"
#include "GifFrameDecoder.h"
#include "GifSplitter.h"

// The frames of an animation that are decoded only when they are first shown, in their order. A
// rendering at twice the size takes four times the decoding, which would otherwise all fall in the
// game screen's load; one frame at a time it hides in the frame timer's ticks.
class LaterBeelden {
public:
    // `split`'s frames up to `gedaan` (exclusive) have been decoded by `decoder` already.
    LaterBeelden(GifSplit split, GifFrameDecoder decoder, int gedaan);

    // Puts the pictures of the frames up to `k` into `beelden`, which holds a place for each frame.
    // False when one of them cannot be shown.
    bool vul(BeeldRij& beelden, int k);
    bool klaar() const { return gedaan_ >= split_.frames.size(); }

private:
    GifSplit split_;
    GifFrameDecoder decoder_;
    int gedaan_;
};
