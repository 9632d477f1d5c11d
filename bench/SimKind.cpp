#include "SimKind.h"

#include "Soort.h"

#include <cmath>

namespace {
constexpr double leren = 0.008;       // logits a part gains by one practice
constexpr double lerenBasis = 0.0015; // what every column adds to the whole
constexpr double vergeten = 0.01;     // share of what was learned that a day takes away

double logit(double p)
{
    return std::log(p / (1 - p));
}
} // namespace

// The child who forgets the carry gets nearly every other column right and nearly none with a carry
// coming in; the guesser knows about what the average child knows, but guesses at a third of marks.
const std::array<SimKind::Profiel, 4> SimKind::profielen = {{
    {"vergeet onthouden", logit(0.93), logit(0.15) - logit(0.93), 0, 0},
    {"gemiddeld", logit(0.88), logit(0.6) - logit(0.88), -0.3, -0.2},
    {"sterk", logit(0.97), logit(0.85) - logit(0.97), -0.2, 0},
    {"gokt", logit(0.85), logit(0.5) - logit(0.85), -0.3, -0.2, 0.33},
}};

SimKind::SimKind(const Profiel& p, unsigned seed) : begin_(p), nu_(p), engine_(seed) {}

double SimKind::kent(const Profiel& p, int soort)
{
    const double x = p.basis + (Soort::onthoudenIn(soort) ? p.onthouden : 0) +
                     (Soort::onthoudenUit(soort) ? p.uit : 0) + (Soort::boven(soort) ? 0 : p.onder);
    return 1 / (1 + std::exp(-x));
}

double SimKind::kent(int soort) const
{
    return kent(nu_, soort);
}

double SimKind::kentOnthouden(const Profiel& p)
{
    double som = 0;
    for (int s = 0; s < Soort::aantal; ++s)
        if (Soort::onthoudenIn(s))
            som += kent(p, s);
    return som / 4;
}

double SimKind::kentOnthouden() const
{
    return kentOnthouden(nu_);
}

double SimKind::kentOnthoudenNa(const QList<int>& soorten) const
{
    Profiel na = nu_;
    for (int s : soorten)
        oefen(na, s);
    return kentOnthouden(na);
}

void SimKind::oefen(Profiel& p, int soort)
{
    p.basis += lerenBasis;
    if (Soort::onthoudenIn(soort))
        p.onthouden += leren;
    if (Soort::onthoudenUit(soort))
        p.uit += leren;
    if (!Soort::boven(soort))
        p.onder += leren;
}

SimKind::Antwoord SimKind::antwoord(int soort)
{
    std::uniform_real_distribution<double> u(0, 1);
    std::normal_distribution<double> ruis(0, 0.25);
    Antwoord a;
    if (u(engine_) < nu_.gokt) {
        a.goed = u(engine_) < 0.1;
        a.ms = int(900 * std::exp(ruis(engine_)));
    } else {
        const double p = kent(soort);
        a.goed = u(engine_) < p;
        // Sure either way: quick; unsure: up to three times as long.
        a.ms = int(2500 * (1 + 2 * 4 * p * (1 - p)) * std::exp(ruis(engine_)));
    }
    oefen(nu_, soort);
    return a;
}

void SimKind::nieuweDag()
{
    auto terug = [](double& nu, double begin) { nu -= vergeten * (nu - begin); };
    terug(nu_.basis, begin_.basis);
    terug(nu_.onthouden, begin_.onthouden);
    terug(nu_.uit, begin_.uit);
    terug(nu_.onder, begin_.onder);
}
