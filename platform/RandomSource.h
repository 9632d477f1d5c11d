#pragma once

// Uniform numbers in [0, 1). The sums and the choice of tune share one source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    virtual double next() = 0;
};
