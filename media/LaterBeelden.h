#pragma once

#include "BeeldRij.h"
#include "GifFrameDecoder.h"
#include "GifSplitter.h"

// The frames of a larger rendering that are decoded only when they are first shown, in their order.
// A rendering at twice the size takes four times the decoding, which would otherwise all fall in the
// game screen's load; one frame at a time it hides in the frame timer's ticks. When one of them
// cannot be shown, the file's own frames (as many, each as long) take the place of all of them.
class LaterBeelden {
public:
    // `groot`'s frames up to `gedaan` (exclusive) have been decoded by `decoder` already.
    LaterBeelden(GifSplit groot, GifFrameDecoder decoder, int gedaan, GifSplit eigen);

    // Puts the pictures of the frames up to `k` into `beelden`, which holds a place for each frame.
    // False when neither the larger rendering nor the file's own frames can be shown.
    bool vul(BeeldRij& beelden, int k);
    bool klaar() const { return gedaan_ >= split_.frames.size(); }

private:
    // Decodes the file's own frames again up to where the larger ones had got.
    bool eigenBeelden(BeeldRij& beelden);

    GifSplit split_;
    GifFrameDecoder decoder_;
    int gedaan_;
    GifSplit eigen_; // empty once they are the ones being decoded
};
