#include "Speler.h"

#include "Dialogs.h"

namespace {
const QString niemand = QStringLiteral("IEMAND");

bool breekt(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}

// Invisible format characters: zero-width spaces and joiners, the byte order mark, direction marks,
// embeddings, overrides and isolates. With them "ANNA" and "AN", a zero-width space, "NA" look alike
// and are two children, and an override shows the letters, and the text after the name in a table,
// in another order.
bool onzichtbaar(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format;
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
    // By code point: some format characters lie beyond the first 65536.
    for (const char32_t c : getypt.toUcs4()) {
        if (onzichtbaar(c))
            continue;
        if (breekt(c)) {
            tussen = true;
            continue;
        }
        if (tussen && !uit.isEmpty())
            uit += QLatin1Char(' ');
        tussen = false;
        uit += QString::fromUcs4(&c, 1);
    }
    // One spelling for one look: "Zoë" typed with its own letter or with e and a separate trema.
    uit = uit.normalized(QString::NormalizationForm_C);
    if (uit.size() > Dialogs::maxNaam) {
        // Never half a character of two code units.
        const bool half = uit.at(Dialogs::maxNaam - 1).isHighSurrogate();
        uit.truncate(Dialogs::maxNaam - (half ? 1 : 0));
    }
    return uit;
}
