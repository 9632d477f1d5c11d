#include "Speler.h"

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
    return naam_ == niemand ? QStringLiteral(" vriendje") : naam_;
}

QString Speler::schoon(const QString& getypt)
{
    return Naamsleutel::schoon(getypt);
}
