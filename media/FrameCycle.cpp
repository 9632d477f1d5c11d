#include "FrameCycle.h"

#include <algorithm>

FrameStep FrameCycle::next(int current, int last, int count)
{
    const int end = std::min(last, count - 1);
    if (current >= 0 && current < end)
        return FrameStep{current, current, current + 1};
    // The last frame has had its time: back to the first, with every other element hidden.
    return FrameStep{1, count - 1, 0};
}
