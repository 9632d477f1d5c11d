/*
 * Steps a frame index: last 9, count 4 turns 3 into 0.
 */
#include "FrameCycle.h"

#include <algorithm>

int FrameCycle::next(int current, int last, int count)
{
    const int end = std::min(last, count - 1);
    return current >= 0 && current < end ? current + 1 : 0;
}
