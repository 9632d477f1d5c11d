#pragma once

#include "RandomSource.h"

#include <QList>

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

// A simulated child. What it can is a sum of parts in logits: every column, a carry coming in, a
// carry going out, a hidden digit in the bottom number. Each first answer in a column practises the
// parts that column needs; each new day takes a little of what was learned away again. It answers
// slower when unsure, and a guesser answers some marks at random, fast.
class SimKind {
public:
    struct Profiel {
        const char* naam;
        double basis, onthouden, uit, onder; // logits
        double gokt = 0;                     // share of marks guessed at
    };
    static const std::array<Profiel, 4> profielen;

    SimKind(const Profiel& p, unsigned seed);

    // The true chance of a right first answer in a column of this kind (Soort), guesses left out.
    double kent(int soort) const;
    // The true chance of the weak part, a carry coming in, over the four kinds that have one.
    double kentOnthouden() const;
    // The same after first answers in columns of these kinds, as `antwoord` practises them: what a
    // dealing that could see inside the child would deal for.
    double kentOnthoudenNa(const QList<int>& soorten) const;
    struct Antwoord {
        bool goed;
        int ms;
    };
    Antwoord antwoord(int soort);
    void nieuweDag();

private:
    static double kent(const Profiel& p, int soort);
    static double kentOnthouden(const Profiel& p);
    static void oefen(Profiel& p, int soort);

    Profiel begin_, nu_;
    std::mt19937 engine_;
};
