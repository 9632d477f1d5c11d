/*
 * Fills a Beheer from an INI file; a path that is empty or names no file gives the same defaults
 * as a file without these keys.
 */
#include "Beheer.h"

#include <QFileInfo>
#include <QSettings>

namespace {
// Just the word uit, in any case and with blanks around it, switches off; a missing key reads as
// empty and stays on.
bool aan(const QSettings& s, const QString& sleutel)
{
    return s.value(sleutel).toString().trimmed().compare(QLatin1String("uit"), Qt::CaseInsensitive) != 0;
}
} // namespace

Beheer Beheer::lees(const QString& bestand)
{
    Beheer b;
    if (bestand.isEmpty() || !QFileInfo(bestand).isFile())
        return b;
    const QSettings s(bestand, QSettings::IniFormat);
    b.voortgang = aan(s, QStringLiteral("beheer/voortgang"));
    b.poort = aan(s, QStringLiteral("beheer/poort"));
    const QString bewaren = s.value(QStringLiteral("voortgang/bewaren")).toString().trimmed();
    if (bewaren.isEmpty())
        return b;
    bool getal = false;
    // For text such as "6 maanden" getal stays false, so it ends in melding like 0 or 1201.
    const int maanden = bewaren.toInt(&getal);
    // More than a hundred years is surely a typing error, not a school's choice.
    if (getal && maanden > 0 && maanden <= 1200)
        b.bewaren = maanden;
    else
        b.melding = QStringLiteral("bewaren=%1 onder [voortgang] in %2 is geen aantal maanden (1 tot 1200); er wordt "
                                   "niets verwijderd")
                        .arg(bewaren, bestand);
    return b;
}
