#include "Maatkeuze.h"

#include "Oefenmodel.h"

#include <cmath>
#include <limits>

int Maatkeuze::kies(const Oefenmodel& model, const QList<QList<int>>& soorten, double doel)
{
    const int zwak = model.zwakste();
    int beste = -1;
    double besteAfstand = std::numeric_limits<double>::infinity();
    for (int i = 0; i < soorten.size(); ++i) {
        double afstand = std::abs(model.kansSom(soorten.at(i)) - doel);
        if (!soorten.at(i).contains(zwak))
            afstand += zonderZwakste;
        if (afstand < besteAfstand) {
            besteAfstand = afstand;
            beste = i;
        }
    }
    return beste;
}
