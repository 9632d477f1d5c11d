/*
 * Cleans a typed name, falls back to a fixed one when nothing is left, and picks the wording of
 * the farewell.
 */
#include "Speler.h"

#include "Dialogs.h"
#include "Naamsleutel.h"

namespace {
const QString niemand = QStringLiteral("IEMAND");
} // namespace

Speler::Speler(const QString& getypt)
{
    const QString naam = schoon(getypt);
    naam_ = naam.isEmpty() ? niemand : naam.toUpper();
}

QString Speler::bedankt() const
{
    // Compared by text, so a typed "iemand" is thanked this way too.
    return naam_ == niemand ? QStringLiteral(" vriendje") : naam_;
}

QString Speler::schoon(const QString& getypt)
{
    QString uit = Naamsleutel::schoon(getypt);
    if (uit.size() > Dialogs::maxNaam) {
        // Never half a character of two code units.
        const bool half = uit.at(Dialogs::maxNaam - 1).isHighSurrogate();
        uit.truncate(Dialogs::maxNaam - (half ? 1 : 0));
    }
    return uit;
}
