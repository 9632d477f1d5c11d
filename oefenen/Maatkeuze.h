#pragma once

#include <QList>

class Oefenmodel;

// Which of a number of sums to deal to a child: the one whose chance over its columns lies nearest a
// target, while the child's weakest kind of column comes in most sums.
namespace Maatkeuze {
// The sums drawn by the ordinary dealing to choose from.
constexpr int kandidaten = 300;
// The chance a sum made to measure aims at.
constexpr double doel = 0.55;
// What a sum without a column of the weakest kind lies further from the target, in chance.
constexpr double zonderZwakste = 0.05;

// The index of the sum to deal among `soorten`, the kinds of the hidden columns of each candidate;
// -1 when there are none.
int kies(const Oefenmodel& model, const QList<QList<int>>& soorten, double doel = Maatkeuze::doel);
} // namespace Maatkeuze
