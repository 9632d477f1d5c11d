#include "ClockRandom.h"

#include <chrono>

ClockRandom::ClockRandom() { seedFromClock(); }

void ClockRandom::seedFromClock()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Mix in the previous state too: two reseeds within one clock tick must not repeat a sum.
    engine_.seed(static_cast<std::uint64_t>(now) ^ engine_());
}

double ClockRandom::next()
{
    // 53 random bits give every double in [0, 1) on the grid of 2^-53; never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}
