/*
 * Draws sums at random and can pick one that suits a child. The tailored path draws a pool of
 * ordinary sums, reduces each to the kinds of its hidden columns, and lets Maatkeuze choose among
 * those.
 */
#include "Trekking.h"

#include "Kolom.h"
#include "Maatkeuze.h"
#include "Oefenmodel.h"
#include "RandomSource.h"

Trekking Trekking::trek(const Variant& variant, RandomSource& random)
{
    Trekking t;
    t.cijfers.resize(2 * variant.n);
    // A draw of 0.5 gives 5.5, cut to 5; draws from 0 up to but not including 1 give 1 to 9, so no
    // digit is 0.
    for (int& cijfer : t.cijfers)
        cijfer = static_cast<int>(9 * random.next() + 1);
    t.patroon = static_cast<int>(variant.patronen.size() * random.next() + 1);
    return t;
}

QList<Trekking> Trekking::kandidaten(const Variant& variant, RandomSource& random, const Trekking& vorige)
{
    QList<Trekking> kandidaten;
    kandidaten.reserve(Maatkeuze::kandidaten);
    // A source that gives nothing but the sum before cannot hold up the game.
    for (int poging = 0; kandidaten.size() < Maatkeuze::kandidaten && poging < 4 * Maatkeuze::kandidaten; ++poging) {
        Trekking t = trek(variant, random);
        // Digits and pattern both count: the same digits hidden differently are a new sum.
        if (!(t == vorige))
            kandidaten.append(std::move(t));
    }
    return kandidaten;
}

Trekking Trekking::opMaat(const Variant& variant, RandomSource& random, const Oefenmodel& model, double doel,
                          const Trekking& vorige)
{
    const QList<Trekking> kandidaten = Trekking::kandidaten(variant, random, vorige);
    // With no pool to index, an ordinary draw is taken, even if it repeats `vorige`.
    if (kandidaten.isEmpty())
        return trek(variant, random);
    QList<QList<int>> soorten;
    soorten.reserve(kandidaten.size());
    for (const Trekking& t : kandidaten)
        soorten.append(t.soorten(variant));
    // `soorten` runs parallel to `kandidaten`, so the chosen index fits both.
    return kandidaten.at(Maatkeuze::kies(model, soorten, doel));
}

QList<int> Trekking::soorten(const Variant& variant) const
{
    QList<int> s;
    for (int plaats : variant.patronen.at(patroon - 1)) {
        const Kolom k = Kolom::van(cijfers, variant.n, plaats);
        s.append(Soort::index(k.onthoudenIn, k.boven, k.onthoudenUit));
    }
    return s;
}
