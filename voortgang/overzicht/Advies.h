#pragma once

#include "Overzicht.h"

#include <QString>

// What a parent reads first: one sentence how it goes, one what to practise next, in the tone of
// the game. The figures stay in the charts; these name the period and one kind of column at most.
namespace Advies {
enum class Toon { Gewoon, Goed, Probleem };
struct Zin {
    QString tekst;
    Toon toon = Toon::Gewoon;
};
Zin hoeHetGaat(const Overzicht& o);
QString volgendeStap(const Overzicht& o);
// "Laatst gespeeld op 16 december 2026." or "Nog nooit gespeeld."
QString laatstGespeeld(QDate d);
} // namespace Advies
