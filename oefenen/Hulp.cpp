/*
 * Builds the hint for a mark: na() turns the number of wrong digits into a level and fills in what
 * that level unlocks, so a higher level keeps what the lower ones gave.
 */
#include "Hulp.h"

#include <algorithm>

Hulp Hulp::na(int fouten, Foutsoort soort, const Foutkolom& kolom)
{
    Hulp h;
    // A fifth wrong digit stays at level 3; a count of zero or less gives the empty hint, whatever
    // `soort` says.
    h.niveau = std::clamp(fouten, 0, hoogste);
    if (h.niveau == 0)
        return h;
    h.soort = soort;
    h.zin = zinVoor(soort);
    if (h.niveau >= 2)
        h.uitgewerkt = kolomUitgewerkt(kolom);
    // For a total of 12 with a 5 shown and a carry in, this is 6.
    if (h.niveau >= 3)
        h.knop = kolom.juist();
    // The worked column counts the carry in, so its place shows it too.
    h.onthouden = kolom.onthoudenIn && (soort == Foutsoort::OnthoudenVergeten || h.niveau >= 2);
    return h;
}

QString Hulp::zinVoor(Foutsoort soort)
{
    switch (soort) {
    case Foutsoort::OnthoudenVergeten:
        return QStringLiteral("Vergeet de 1 niet die je onthouden hebt!");
    case Foutsoort::OnthoudenTeVeel:
        return QStringLiteral("Hier heb je niets onthouden: tel er geen 1 bij.");
    case Foutsoort::KleinerVanGroter:
        return QStringLiteral("Samen is het hier meer dan 10: er gaat een 1 naar links.");
    case Foutsoort::Opgeteld:
        return QStringLiteral("Niet optellen! Welk cijfer moet erbij?");
    case Foutsoort::Gok:
        return QStringLiteral("Dat cijfer had je al geprobeerd. Reken het eens uit!");
    case Foutsoort::Slordig:
    case Foutsoort::Geen:
        break;
    }
    return QStringLiteral("Bijna! Reken nog eens rustig na.");
}

QString Hulp::kolomUitgewerkt(const Foutkolom& k)
{
    const QString ander = QString::number(k.ander), vraag = QStringLiteral("?");
    QString s = (k.boven ? vraag : ander) + QStringLiteral(" + ") + (k.boven ? ander : vraag);
    if (k.onthoudenIn)
        s += QStringLiteral(" + 1");
    // The total, not the digit beneath: 12 rather than 2 when the column carries.
    return s + QStringLiteral(" = ") + QString::number(k.totaal());
}
