#include "Speler.h"

namespace {
const QString niemand = QStringLiteral("IEMAND");

bool breekt(QChar c)
{
    const QChar::Category k = c.category();
    return k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}

// Embeddings, overrides and isolates: a name would show its letters in another order, and the text
// after it in a table too.
bool keertOm(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}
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
    QString uit;
    uit.reserve(getypt.size());
    bool tussen = false; // control characters since the last letter kept
    for (const QChar c : getypt) {
        if (keertOm(c))
            continue;
        if (breekt(c)) {
            tussen = true;
            continue;
        }
        if (tussen && !uit.isEmpty())
            uit += QLatin1Char(' ');
        tussen = false;
        uit += c;
    }
    return uit;
}
