#include "Felicitatie.h"

#include "RegularFile.h"
#include "ScoreBestand.h"

#include <QFileInfo>

#include <algorithm>

bool Felicitatie::komtOpBord(const QString& pad, const Resultaat& r)
{
    // A table that cannot be read or written keeps nothing (BewaarScore says so in a box of its own).
    const QFileInfo bestand(pad);
    if (pad.isEmpty() || (bestand.exists() && !bestand.isReadable()) ||
        RegularFile::writable(pad).how != RegularFile::Replace::Ok)
        return false;
    const QList<Resultaat> bord = leesScores(pad);
    return std::any_of(bord.begin(), bord.end(), [&r](const Resultaat& b) { return b.punten < r.punten; });
}

QString Felicitatie::tekst(const QString& tekst, const QString& pad, const Resultaat& r)
{
    return komtOpBord(pad, r) ? tekst + QStringLiteral("\r\n\r\n") + bordRegel : tekst;
}
