#pragma once

#include <QString>

// A child's name as the game keeps it, and what two spellings of one name share. The game's prompt
// and class list and the class database's own tools match names the same way, so they live here,
// below all of them.
namespace Naamsleutel {
// Embeddings, overrides and isolates: a name would show its letters in another order, and the text
// after it in a table too.
inline bool keertOm(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

inline bool breekt(QChar c)
{
    const QChar::Category k = c.category();
    return k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}

// Each run of control characters and line or paragraph separators inside the name becomes one
// space, those at its ends go, and direction overrides go. Blanks typed stay as they are.
inline QString schoon(const QString& getypt)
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
