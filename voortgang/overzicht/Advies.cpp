/*
 * Puts an Overzicht into Dutch sentences, counting nothing anew. hoeHetGaat and volgendeStap make
 * the same tests in the same order: no first answers, no kind with enough of them, the weakest
 * kind at or over the limit, and last a weakest kind below it. Both take that kind from zwakste,
 * so the verdict and the advice start from the same one.
 */
#include "Advies.h"

namespace {
// The kind that goes least well among those with enough answers; -1 when none has enough.
int zwakste(const Overzicht& o)
{
    int uit = -1;
    for (int s = 0; s < Overzicht::soorten; ++s) {
        const Overzicht::Telling& t = o.soort.per.at(s);
        // Strictly less, so of two equal shares the earlier kind stays: with kinds 0 and 2 both at
        // 70 %, 0 is kept. The test uit < 0 goes first, since at(-1) is out of range.
        if (t.telt() && (uit < 0 || t.procent() < o.soort.per.at(uit).procent()))
            uit = s;
    }
    return uit;
}

QString onderwerp(int soort)
{
    return (soort < 2 ? QStringLiteral("de kolommen %1") : QStringLiteral("de kolommen van de %1"))
        .arg(Overzicht::soortNaam(soort));
}
} // namespace

QString Advies::laatstGespeeld(QDate d)
{
    return d.isValid() ? QStringLiteral("Laatst gespeeld op %1.").arg(Tijdvakken::datum(d))
                       : QStringLiteral("Nog nooit gespeeld.");
}

Advies::Zin Advies::hoeHetGaat(const Overzicht& o)
{
    const QString wanneer = Tijdvakken::wanneer(o.periode);
    const QString Wanneer = wanneer.left(1).toUpper() + wanneer.mid(1);
    if (o.antwoorden == 0)
        return {
            // One arg call fills all three, so a %2 inside a child's name stays plain text.
            QStringLiteral("%1 heeft %2 niet gespeeld. %3").arg(o.speler, wanneer, laatstGespeeld(o.laatstGespeeld))};
    const int s = zwakste(o);
    if (s < 0)
        return {QStringLiteral("%1 zijn er nog te weinig cijfers ingevuld om iets te zeggen: daarvoor zijn er minstens "
                               "%2 in één soort kolom nodig.")
                    .arg(Wanneer)
                    .arg(Overzicht::genoeg)};
    const Overzicht::Telling& t = o.soort.per.at(s);
    // When the lowest share reaches the limit, every other kind with enough answers does too.
    // procent() rounds: 159 of 200 gives 80 and passes.
    if (t.procent() >= Overzicht::goedVanaf)
        return {QStringLiteral("%1 gaat het rekenen goed: bij elke soort kolom is minstens %2 % van de cijfers in één "
                               "keer goed.")
                    .arg(Wanneer)
                    .arg(t.procent()),
                Toon::Goed};
    return {QStringLiteral("%1 gaan %2 nog moeilijk: %3 van de %4 cijfers in één keer goed (%5 %).")
                .arg(Wanneer, onderwerp(s))
                .arg(t.goed)
                .arg(t.aantal)
                .arg(t.procent())};
}

QString Advies::volgendeStap(const Overzicht& o)
{
    if (o.antwoorden == 0)
        return QStringLiteral("Volgende stap: een paar sommen per week houden het rekenen vers.");
    const int s = zwakste(o);
    if (s < 0)
        return QStringLiteral("Volgende stap: nog een paar sommen spelen, dan staat hier wat er te oefenen valt.");
    if (o.soort.per.at(s).procent() >= Overzicht::goedVanaf)
        return QStringLiteral("Volgende stap: een som met een cijfer meer proberen, via Instellen in het spel.");
    // Most wrong digits with a carry one off the right one: the carry itself is forgotten.
    if (s == 1 || (2 * o.vergeten > o.foutenMetOnthouden && o.foutenMetOnthouden >= Overzicht::genoeg))
        return QStringLiteral("Volgende stap: samen sommen met onthouden oefenen. Zeg hardop wat je onthoudt en "
                              "schrijf het klein boven de volgende kolom.");
    // Forgotten carries did not decide: 5 among 10 wrong digits is not more than half, 6 would be.
    if (s == 0)
        return QStringLiteral("Volgende stap: de optelsommen tot twintig samen oefenen, zonder haast.");
    // Only kinds 2 to 6 are left, the single columns, whose names fit after "van de".
    return QStringLiteral("Volgende stap: samen oefenen met de kolom van de %1; wijs bij elke som eerst die kolom "
                          "aan.")
        .arg(Overzicht::soortNaam(s));
}
