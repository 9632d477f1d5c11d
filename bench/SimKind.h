#pragma once

#include "RandomSource.h"
#include "SimProfiel.h"

#include <array>
#include <random>

// Uniform draws from a seed of the simulation's own: the same run every time.
class VasteBron final : public RandomSource {
public:
    explicit VasteBron(unsigned seed) : engine_(seed) {}
    void seedFromClock() override {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    std::mt19937& engine() { return engine_; }

private:
    std::mt19937 engine_;
};

// A simulated child. What it can is a sum of parts in logits: the plain column, a carry coming in, a
// carry going out, a hidden digit in the bottom number. Each first answer in a column practises the
// parts that column needs, more when it was wrong and explained; each new day takes a little of what
// was learned away again. It answers slower when unsure; it slips now and then; a guesser answers some
// marks at random, fast; a child with a bug gets every column the bug holds wrong until it is repaired.
class SimKind {
public:
    SimKind(const SimProfiel& p, unsigned seed);

    // The true chance of a right first answer in a column of this kind (Soort), guesses and slips left
    // out; 0 where the bug holds.
    double kent(int soort) const;
    // The kind with the lowest true chance at the start, and its true chance now.
    int zwakste() const { return zwakste_; }
    double kentZwakste() const { return kent(zwakste_); }
    bool heeftBug() const { return bug_; }

    struct Antwoord {
        bool goed;
        int ms;
    };
    // A first answer in a column of this kind; when it is wrong and `uitleg` is above 1, the hint that
    // follows makes it teach `uitleg` times as much, and repairs a bug `uitleg` times as often.
    Antwoord antwoord(int soort, double uitleg);
    void nieuweDag();

private:
    struct Delen {
        double basis, in, uit, onder; // logits
    };
    bool bugGeldt(int soort) const;
    static double kent(const Delen& d, int soort);

    SimProfiel p_;
    Delen begin_, nu_;
    bool bug_;
    int zwakste_ = 0;
    std::mt19937 engine_;
};
