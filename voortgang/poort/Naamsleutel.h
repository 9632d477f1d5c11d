#pragma once

#include <QString>

// A child's name as the game keeps it, and what two spellings of one name share. The game's prompt
// and class list and the class database's own tools match names the same way, so they live here,
// below all of them.
namespace Naamsleutel {
inline bool breekt(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}

// Invisible format characters: zero-width spaces and joiners, the byte order mark, direction marks,
// embeddings, overrides and isolates. With them "ANNA" and "AN", a zero-width space, "NA" look alike
// and are two children, and an override shows the letters, and the text after the name in a table,
// in another order.
inline bool onzichtbaar(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format;
}

// Each run of control characters and line or paragraph separators inside the name becomes one
// space, those at its ends go, and invisible format characters go; the rest is composed (NFC), so
// that "Zoë" typed with its own letter or with e and a separate trema is one name. Blanks typed stay.
inline QString schoon(const QString& getypt)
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
    return uit.normalized(QString::NormalizationForm_C);
}

// Without accents, without case, blanks at the ends gone and runs of blanks as one: "Zoë", "zoe"
// and " ZOË" give the same, as do "ĳsbrand" and "IJSBRAND".
inline QString sleutel(const QString& naam)
{
    QString uit;
    for (const QChar c : schoon(naam).normalized(QString::NormalizationForm_KD))
        if (!c.isMark())
            uit += c;
    return uit.toUpper().simplified();
}
} // namespace Naamsleutel
