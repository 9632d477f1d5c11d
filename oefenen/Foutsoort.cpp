/*
 * Sorts a wrong digit by a chain of tests in which the first match returns, and maps kinds to
 * names and back through one table.
 */
#include "Foutsoort.h"

#include <array>
#include <cstdlib>

namespace {
// Indexed by the enum's value, so the order here must follow Foutsoort.
constexpr std::array<const char*, 7> namen = {
    "", "onthouden_vergeten", "onthouden_te_veel", "kleiner_van_groter", "opgeteld", "slordig", "gok"};
} // namespace

Foutsoort Fouten::classificeer(const Foutkolom& k, int gegeven, const QList<int>& geprobeerd)
{
    const int juist = k.juist();
    if (gegeven == juist)
        return Foutsoort::Geen;
    if (geprobeerd.contains(gegeven))
        return Foutsoort::Gok;
    if (k.onthoudenIn && gegeven == juist + 1)
        return Foutsoort::OnthoudenVergeten;
    if (!k.onthoudenIn && gegeven == juist - 1)
        return Foutsoort::OnthoudenTeVeel;
    // 12 shown as 2 under a 5: "5 take 2 is 3".
    if (k.onthoudenUit && gegeven == std::abs(k.som - k.ander))
        return Foutsoort::KleinerVanGroter;
    // With som 9, ander 3 and no carries the right digit is 6; adding gives 12, of which the 2
    // counts.
    if (gegeven == (k.som + k.ander) % 10)
        return Foutsoort::Opgeteld;
    return Foutsoort::Slordig;
}

QString Fouten::naam(Foutsoort soort)
{
    return QString::fromLatin1(namen.at(std::size_t(soort)));
}

Foutsoort Fouten::uitNaam(const QString& naam)
{
    for (std::size_t s = 1; s < namen.size(); ++s)
        if (naam == QLatin1String(namen.at(s)))
            return Foutsoort(s);
    return Foutsoort::Geen;
}
