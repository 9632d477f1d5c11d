#pragma once

#include "RandomSource.h"

#include <random>

// Seeded from a high-resolution clock, so two sums dealt within the same second still differ.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    void seedFromClock() override;
    double next() override;

private:
    std::mt19937_64 engine_;
};
