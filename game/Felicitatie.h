#pragma once

#include "Resultaat.h"

#include <QString>

// The words of the box after a solved sum: the game's own, and one line more when the result just
// solved enters the score board.
namespace Felicitatie {
inline const QString bordRegel = QStringLiteral("Je staat op het puntenbord!");
// Whether `r` enters the score board kept at `pad`: it has more points than one of its results, and
// the table can be read and written.
bool komtOpBord(const QString& pad, const Resultaat& r);
// `tekst`, with the line on the board after it when `r` enters the board at `pad`.
QString tekst(const QString& tekst, const QString& pad, const Resultaat& r);
} // namespace Felicitatie
