#include "LaterBeelden.h"

LaterBeelden::LaterBeelden(GifSplit split, GifFrameDecoder decoder, int gedaan)
    : split_(std::move(split)), decoder_(std::move(decoder)), gedaan_(gedaan)
{
}

bool LaterBeelden::vul(BeeldRij& beelden, int k)
{
    for (; gedaan_ <= k && gedaan_ < split_.frames.size() && gedaan_ < beelden.size(); ++gedaan_) {
        QImage plaatje = decoder_.decode(split_.frames.at(gedaan_));
        if (plaatje.isNull())
            return false;
        beelden[gedaan_].plaatje = std::move(plaatje);
    }
    return true;
}
