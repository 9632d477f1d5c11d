#pragma once

#include "Variant.h"

#include <QList>

class Oefenmodel;
class RandomSource;

// The draws of one sum: the digits of both numbers (top number first, most significant first) and
// the hiding pattern, numbered from 1.
struct Trekking {
    QList<int> cijfers;
    int patroon = 0;

    // Draws a sum in the order the game has always used: every digit, then the pattern. The source
    // is not seeded here.
    static Trekking trek(const Variant& variant, RandomSource& random);
    // `Maatkeuze::kandidaten` sums drawn the ordinary way, never `vorige`; fewer, or none, when the
    // source gives nothing else for long.
    static QList<Trekking> kandidaten(const Variant& variant, RandomSource& random, const Trekking& vorige);
    // Of the `kandidaten`, the one made to measure for the child `model` describes.
    static Trekking opMaat(const Variant& variant, RandomSource& random, const Oefenmodel& model, double doel,
                           const Trekking& vorige);
    // The kind (Soort) of every hidden column, in the order of the pattern's places.
    QList<int> soorten(const Variant& variant) const;

    bool operator==(const Trekking&) const = default;
};
