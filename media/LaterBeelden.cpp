/*
 * Decodes frames on demand into the caller's list, with gedaan_ marking how far it got; the first
 * failure swaps in the second split and replays it from frame 0.
 */
#include "LaterBeelden.h"

#include <utility>

LaterBeelden::LaterBeelden(GifSplit groot, GifFrameDecoder decoder, int gedaan, GifSplit eigen)
    : split_(std::move(groot)), decoder_(std::move(decoder)), gedaan_(gedaan), eigen_(std::move(eigen))
{
}

bool LaterBeelden::vul(BeeldRij& beelden, int k)
{
    for (; gedaan_ <= k && gedaan_ < split_.frames.size() && gedaan_ < beelden.size(); ++gedaan_) {
        QImage plaatje = decoder_.decode(split_.frames.at(gedaan_));
        // The swap leaves gedaan_ as it was and the new decoder just before it, so the same index
        // is tried again.
        if (plaatje.isNull() && eigenBeelden(beelden))
            plaatje = decoder_.decode(split_.frames.at(gedaan_));
        if (plaatje.isNull())
            return false;
        beelden[gedaan_].plaatje = std::move(plaatje);
    }
    return true;
}

bool LaterBeelden::eigenBeelden(BeeldRij& beelden)
{
    if (eigen_.frames.size() != split_.frames.size())
        return false;
    // Empties eigen_, so a later failure finds unequal counts and gives up.
    split_ = std::exchange(eigen_, GifSplit{});
    // The frames are composed one on the other, from the first.
    decoder_ = GifFrameDecoder();
    for (int k = 0; k < gedaan_; ++k) {
        QImage plaatje = decoder_.decode(split_.frames.at(k));
        if (plaatje.isNull())
            return false;
        beelden[k].plaatje = std::move(plaatje);
    }
    return true;
}
