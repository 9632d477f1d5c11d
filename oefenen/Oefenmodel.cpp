/*
 * Learns from one answer at a time: werkBij() predicts the chance, scores the answer against it,
 * then moves the kind's rating, its difficulty and the overall rating by a share of the gap. The
 * usual time is updated last, so an answer's speed is not measured against itself. Replayed
 * answers take the same path, so their order matters.
 */
#include "Oefenmodel.h"

#include <algorithm>
#include <cmath>

namespace {
double logistisch(double x)
{
    return 1 / (1 + std::exp(-x));
}

double begrensd(double x)
{
    return std::clamp(x, -Oefenmodel::grens, Oefenmodel::grens);
}
} // namespace

double Oefenmodel::kans(int soort) const
{
    return logistisch(vaardigheid(soort) - moeilijkheid_[soort]);
}

double Oefenmodel::kansSom(const QList<int>& soorten) const
{
    if (soorten.isEmpty())
        return 0;
    double som = 0;
    for (int s : soorten)
        som += kans(s);
    return som / soorten.size();
}

int Oefenmodel::zwakste() const
{
    int zwak = 0;
    // On a tie the lowest number stays.
    for (int s = 1; s < Soort::aantal; ++s)
        if (kans(s) < kans(zwak))
            zwak = s;
    return zwak;
}

double Oefenmodel::score(bool goed, int ms, double voorspeld) const
{
    if (!goed)
        return 0;
    if (ms <= 0 || tijden_ == 0)
        return 1;
    // Up to three times the usual time the score goes down evenly; beyond, it stays.
    const double traag = std::clamp((std::log(double(ms)) - gewoneLnMs_) / std::log(3.0), 0.0, 1.0);
    // With snelheid 0.3, a prediction of 0.75 and three times the usual time, this gives 1 - 0.3 *
    // 0.25 = 0.925.
    return 1 - instelling_.snelheid * traag * (1 - voorspeld);
}

// Large while little is known, then down to a floor.
double Oefenmodel::stap(int aantal) const
{
    return std::max(instelling_.kEind, instelling_.kBegin / (1 + aantal / 10.0));
}

double Oefenmodel::werkBij(const Poging& p)
{
    const int s = std::clamp(p.soort, 0, Soort::aantal - 1);
    const double voorspeld = kans(s);
    const double score = Oefenmodel::score(p.goed, p.ms, voorspeld);
    // Must come before the count goes up: from then on vaardigheid() reads the kind's own rating.
    if (aantal_[s] == 0)
        vaardigheid_[s] = algemeen_;
    vaardigheid_[s] = begrensd(vaardigheid_[s] + stap(aantal_[s]) * (score - voorspeld));
    ++aantal_[s];
    const double kMoeilijk = std::max(instelling_.kMoeilijkheid, 0.4 / (1 + moeilijkheidAantal_[s] / 10.0));
    moeilijkheid_[s] = begrensd(moeilijkheid_[s] - kMoeilijk * (score - voorspeld));
    ++moeilijkheidAantal_[s];
    const double algemeenVoorspeld = logistisch(algemeen_ - moeilijkheid_[s]);
    algemeen_ = begrensd(algemeen_ + stap(algemeenAantal_) * (score - algemeenVoorspeld));
    ++algemeenAantal_;
    if (bijgehouden_)
        bijgehouden_->append(p);
    if (p.goed && p.ms > 0) {
        const double ln = std::log(double(p.ms));
        // A plain mean over the first 20 times; after that each new one weighs 1/20.
        gewoneLnMs_ = tijden_ == 0 ? ln : gewoneLnMs_ + (ln - gewoneLnMs_) / std::min(tijden_ + 1, 20);
        ++tijden_;
    }
    return voorspeld;
}

void Oefenmodel::speelNa(const QList<Poging>& pogingen)
{
    for (const Poging& p : pogingen)
        werkBij(p);
}

void Oefenmodel::neemOver(const Oefenmodel& uitRecord)
{
    // Copied first, because the assignment overwrites the kept list too; the reset stops the
    // replay from recording the answers again.
    const QList<Poging> sinds = bijgehouden_.value_or(QList<Poging>{});
    *this = uitRecord;
    bijgehouden_.reset();
    speelNa(sinds);
}
