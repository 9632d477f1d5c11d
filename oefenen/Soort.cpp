/*
 * Builds a kind's name from its three flags, and reads one back by comparing it with the built
 * name of each kind.
 */
#include "Soort.h"

QString Soort::naam(int soort)
{
    return QStringLiteral("%1-%2-%3")
        .arg(onthoudenIn(soort) ? QStringLiteral("in") : QStringLiteral("geen_in"),
             boven(soort) ? QStringLiteral("boven") : QStringLiteral("onder"),
             onthoudenUit(soort) ? QStringLiteral("uit") : QStringLiteral("geen_uit"));
}

int Soort::uitNaam(const QString& naam)
{
    for (int s = 0; s < aantal; ++s)
        if (Soort::naam(s) == naam)
            return s;
    return -1;
}
