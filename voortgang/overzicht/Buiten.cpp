/*
 * Words the two counts as at most two Dutch sentences, the skipped answers first, each with a
 * singular and a plural form.
 */
#include "Buiten.h"

#include <QStringList>

QString Buiten::zin(bool klas) const
{
    QStringList zinnen;
    // The number stands first in the sentence but is %2: arg fills the lowest marker left, so the
    // place, %1, has to go in before it.
    if (overgeslagen > 0)
        zinnen << (overgeslagen == 1
                       ? QStringLiteral("%2 antwoord %1 kon niet gelezen worden en is overgeslagen.")
                       : QStringLiteral("%2 antwoorden %1 konden niet gelezen worden en zijn overgeslagen."))
                      .arg(klas ? QStringLiteral("in de klasdatabase") : QStringLiteral("op deze computer"))
                      .arg(overgeslagen);
    if (vooruit > 0)
        zinnen << (vooruit == 1
                       ? QStringLiteral("De klok van %1 stond verkeerd bij %2 antwoord: het is gedateerd na "
                                        "vandaag en telt alleen mee bij Alles.")
                       : QStringLiteral("De klok van %1 stond verkeerd bij %2 antwoorden: ze zijn gedateerd na "
                                        "vandaag en tellen alleen mee bij Alles."))
                      .arg(klas ? QStringLiteral("een computer van de klas") : QStringLiteral("deze computer"))
                      .arg(vooruit);
    // With both counts 0 the list is empty, and so is the joined text.
    return zinnen.join(QLatin1Char(' '));
}
