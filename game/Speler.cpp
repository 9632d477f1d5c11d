#include "Speler.h"

namespace {
const QString niemand = QStringLiteral("IEMAND");
}

Speler::Speler(const QString& getypt) : naam_(getypt.isEmpty() ? niemand : getypt.toUpper()) {}

QString Speler::bedankt() const
{
    return naam_ == niemand ? QStringLiteral(" vriendje") : naam_;
}
