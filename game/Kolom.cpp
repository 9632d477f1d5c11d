#include "Kolom.h"

Kolom Kolom::van(const QList<int>& cijfers, int n, int i)
{
    Kolom k;
    k.boven = i < n;
    k.vanRechts = n - i % n;
    // Carries run from the units leftwards, up to the column of the place.
    bool onthouden = false;
    for (int vanRechts = 1; vanRechts <= k.vanRechts; ++vanRechts) {
        const int c = n - vanRechts;
        k.onthoudenIn = onthouden;
        onthouden = draagtOver(cijfers.at(c), cijfers.at(n + c), onthouden);
    }
    k.onthoudenUit = onthouden;
    return k;
}
