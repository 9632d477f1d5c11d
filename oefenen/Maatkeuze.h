#pragma once

#include "Soort.h"

#include <QList>

#include <array>

class Oefenmodel;

// Which of a number of sums to deal to a child: the one whose chance over its columns lies nearest a
// target, with columns of the child's weak kinds counted in its favour.
namespace Maatkeuze {
// The sums drawn by the ordinary dealing to choose from.
constexpr int kandidaten = 300;
// The chance a sum made to measure aims at.
constexpr double doel = 0.65;
// Kinds whose chance lies within this many logits of the weakest kind's are weak with it: a child who
// forgets the carry is weak in every kind of column with a carry coming in, not in one of them.
constexpr double zwakMarge = 1.0;
// What a sum with nothing but columns of weak kinds gains against the target, in chance; a sum gains
// this times its share of such columns. A column of a weak kind in place of another one so comes in
// beyond the target as soon as the chances of the two kinds lie less than this apart: while the weak
// kind is far behind, the target keeps the sum doable; once it has caught up, it gets every column it can.
constexpr double zwakGewicht = 0.5;

// Which kinds are weak for the child `model` describes: the weakest, and those within `zwakMarge` of it.
std::array<bool, Soort::aantal> zwakke(const Oefenmodel& model);
// The index of the sum to deal among `soorten`, the kinds of the hidden columns of each candidate;
// -1 when there are none. `gewicht` is what the weak kinds' columns count for (`zwakGewicht`).
int kies(const Oefenmodel& model, const QList<QList<int>>& soorten, double doel = Maatkeuze::doel,
         double gewicht = zwakGewicht);
} // namespace Maatkeuze
