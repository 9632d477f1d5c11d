/*
 * Simulates a child doing sums, its skill held as log-odds: a plain part plus extras for the kinds
 * of sum that need them. An answer is drawn from the current skill and then adds learning to it; a
 * new day pulls the skill back towards its start. Skill, bug and random engine carry over between
 * calls, so the order of calls shapes the outcome.
 */
#include "SimKind.h"

#include "Soort.h"

#include <cmath>

namespace {
// What every column adds to the plain part, against what it adds to the parts it needs: 0.0015 to
// 0.008, as the simulation has always had it.
constexpr double geheel = 0.1875;

// Needs p strictly between 0 and 1; kent applies the inverse.
double logit(double p)
{
    return std::log(p / (1 - p));
}
} // namespace

// The extras are differences from the plain part, so that their sum gives back the profile's
// chance: with 0.9 plain (2.197) and 0.5 for a kind (0), the extra is -2.197.
SimKind::SimKind(const SimProfiel& p, unsigned seed)
    : p_(p), begin_{logit(p.kans), logit(p.kansIn) - logit(p.kans), logit(p.kansUit) - logit(p.kans),
                    logit(p.kansOnder) - logit(p.kans)},
      nu_(begin_), bug_(p.bug != SimProfiel::Bug::Geen), engine_(seed)
{
    // An active bug makes its kinds count as 0 here; on a tie the earlier kind stays.
    for (int s = 1; s < Soort::aantal; ++s)
        if (kent(s) < kent(zwakste_))
            zwakste_ = s;
}

bool SimKind::bugGeldt(int soort) const
{
    if (!bug_)
        return false;
    return p_.bug == SimProfiel::Bug::OnthoudenVergeten ? Soort::onthoudenIn(soort) : Soort::onthoudenUit(soort);
}

double SimKind::kent(const Delen& d, int soort)
{
    const double x = d.basis + (Soort::onthoudenIn(soort) ? d.in : 0) + (Soort::onthoudenUit(soort) ? d.uit : 0) +
                     (Soort::boven(soort) ? 0 : d.onder);
    return 1 / (1 + std::exp(-x));
}

double SimKind::kent(int soort) const
{
    return bugGeldt(soort) ? 0 : kent(nu_, soort);
}

SimKind::Antwoord SimKind::antwoord(int soort, double uitleg)
{
    std::uniform_real_distribution<double> u(0, 1);
    std::normal_distribution<double> ruis(0, 0.25);
    Antwoord a;
    const bool gok = u(engine_) < p_.gokt;
    if (gok) {
        a.goed = u(engine_) < 0.1;
        a.ms = int(900 * std::exp(ruis(engine_)));
    } else {
        // The time centres on 7500 ms at p = 0.5 and on 4300 ms at p = 0.9.
        const double p = kent(soort);
        a.goed = u(engine_) < p * (1 - p_.slordig);
        // Sure either way: quick; unsure: up to three times as long. A bug is sure of itself.
        a.ms = int(2500 * (1 + 2 * 4 * p * (1 - p)) * std::exp(ruis(engine_)));
    }
    // After a wrong answer `uitleg` scales both the learning step and the chance to lose the bug;
    // a right answer counts once.
    const double maal = a.goed ? 1 : uitleg;
    if (!a.goed && !gok && bugGeldt(soort) && u(engine_) < std::min(1.0, maal * p_.bugHerstel))
        bug_ = false;
    const double stap = maal * p_.leren;
    nu_.basis += geheel * stap;
    if (Soort::onthoudenIn(soort))
        nu_.in += stap;
    if (Soort::onthoudenUit(soort))
        nu_.uit += stap;
    if (!Soort::boven(soort))
        nu_.onder += stap;
    return a;
}

void SimKind::nieuweDag()
{
    // With vergeten 0.1, a part that rose from 1.0 to 2.0 falls to 1.9. A bug once lost stays
    // lost.
    auto terug = [this](double& nu, double begin) { nu -= p_.vergeten * (nu - begin); };
    terug(nu_.basis, begin_.basis);
    terug(nu_.in, begin_.in);
    terug(nu_.uit, begin_.uit);
    terug(nu_.onder, begin_.onder);
}
