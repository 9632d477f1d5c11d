#include "Maatkeuze.h"

#include "Oefenmodel.h"

#include <cmath>
#include <limits>

namespace {
double logit(double p)
{
    return std::log(p / (1 - p));
}
} // namespace

std::array<bool, Soort::aantal> Maatkeuze::zwakke(const Oefenmodel& model)
{
    // Compared in logits, not in chance: 15 % and 25 % lie as far apart for a child as 75 % and 85 %.
    const double zwakste = logit(model.kans(model.zwakste()));
    std::array<bool, Soort::aantal> zwak{};
    for (int s = 0; s < Soort::aantal; ++s)
        zwak[s] = logit(model.kans(s)) <= zwakste + zwakMarge;
    return zwak;
}

int Maatkeuze::kies(const Oefenmodel& model, const QList<QList<int>>& soorten, double doel, double gewicht)
{
    // No term of its own for the single weakest kind: among kinds the model rates about as weak it
    // cannot yet tell which is weakest, and holding the sums to one of them kept the others from practice.
    const std::array<bool, Soort::aantal> zwak = zwakke(model);
    int beste = -1;
    double besteAfstand = std::numeric_limits<double>::infinity();
    for (int i = 0; i < soorten.size(); ++i) {
        const QList<int>& som = soorten.at(i);
        int zwakkeKolommen = 0;
        for (int s : som)
            zwakkeKolommen += zwak[s];
        const double aandeelZwak = som.isEmpty() ? 0 : double(zwakkeKolommen) / som.size();
        const double afstand = std::abs(model.kansSom(som) - doel) - gewicht * aandeelZwak;
        if (afstand < besteAfstand) {
            besteAfstand = afstand;
            beste = i;
        }
    }
    return beste;
}
