#include "Felicitatie.h"

#include "ScoreBestand.h"

#include <algorithm>

bool Felicitatie::komtOpBord(const QString& pad, const Resultaat& r)
{
    // Without a place for the table nothing is kept (BewaarScore says so in a box of its own).
    if (pad.isEmpty())
        return false;
    const QList<Resultaat> bord = leesScores(pad);
    return std::any_of(bord.begin(), bord.end(), [&r](const Resultaat& b) { return b.punten < r.punten; });
}

QString Felicitatie::tekst(const QString& tekst, const QString& pad, const Resultaat& r)
{
    return komtOpBord(pad, r) ? tekst + QStringLiteral("\r\n\r\n") + bordRegel : tekst;
}
