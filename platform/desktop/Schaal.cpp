/*
 * Picks a scale factor in quarter steps and passes it on through the environment, remembering
 * whether it did so, since naStart() may remove only its own value.
 */
#include "Schaal.h"

#include <QByteArray>

#include <cmath>

namespace {
const char* const factorVariabele = "QT_SCALE_FACTOR";
bool gekozen = false;

bool pastBij(double factor, QSize ruimte)
{
    return std::floor(Schaal::spelscherm.width() * factor) <= ruimte.width() &&
           std::floor(Schaal::spelscherm.height() * factor) + Schaal::titelbalk <= ruimte.height();
}
} // namespace

double Schaal::kies(QSize ruimte)
{
    // For 1920x1040, 1.5 fits (1200 wide, 900 + 40 high) and 1.75 does not (1050 + 40), giving
    // 1.5. Factor 1 itself is not tested.
    double factor = 1.0;
    while (pastBij(factor + stap, ruimte))
        factor += stap;
    return factor;
}

std::optional<double> Schaal::pasToe(std::optional<QSize> ruimte)
{
    // QT_SCREEN_SCALE_FACTORS is the user's choice as well; a factor of ours would multiply it.
    if (qEnvironmentVariableIsSet(factorVariabele) || qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS") || !ruimte)
        return std::nullopt;
    const double factor = kies(*ruimte);
    if (factor != 1.0) {
        qputenv(factorVariabele, QByteArray::number(factor));
        gekozen = true;
    }
    return factor;
}

void Schaal::naStart()
{
    if (gekozen)
        qunsetenv(factorVariabele);
    gekozen = false;
}
