/*
 * Reads a class list, one name a line, and matches a typed name to the spelling in that list.
 * Names and their keys sit in two lists kept in step, so an index found in one is valid in the
 * other. Reading gives either a list or an empty one with a message.
 */
#include "KlasLijst.h"

#include "Configuratie.h"
#include "Naamsleutel.h"
#include "Speler.h"
#include "TekstBestand.h"

namespace {
// A class list of a thousand names is some 20 kB.
constexpr qint64 maxBytes = 256 * 1024;
} // namespace

KlasLijst::KlasLijst(const QStringList& regels)
{
    for (const QString& regel : regels) {
        const QString naam = Speler::schoon(regel).trimmed();
        if (naam.isEmpty() || naam.startsWith(QLatin1Char('#')))
            continue;
        const QString s = sleutel(naam);
        // Of names with the same key, the first spelling stays.
        if (sleutels_.contains(s))
            continue;
        namen_.append(naam);
        sleutels_.append(s);
    }
}

QString KlasLijst::sleutel(const QString& naam)
{
    return Naamsleutel::sleutel(naam);
}

QString KlasLijst::kies(const QString& getypt) const
{
    const qsizetype i = sleutels_.indexOf(sleutel(getypt));
    // A name not on the list comes back exactly as typed.
    return i < 0 ? getypt : namen_.at(i);
}

KlasLijst::Gelezen KlasLijst::lees(const Configuratie& configuratie)
{
    const QString pad = configuratie.klasLijst();
    // No list configured is no error: the result is empty and carries no message.
    return pad.isEmpty() ? Gelezen{} : leesBestand(pad);
}

KlasLijst::Gelezen KlasLijst::leesBestand(const QString& pad)
{
    const auto niet = [&pad](const QString& waarom) {
        return Gelezen{{}, QStringLiteral("de klaslijst %1 %2; de namen worden niet aangeboden").arg(pad, waarom)};
    };
    // Random bytes are no list: offered as names, they would fill the prompt with rubbish.
    const TekstBestand::Gelezen g = TekstBestand::lees(pad, maxBytes);
    if (g.fout != TekstBestand::Fout::Geen)
        return niet(TekstBestand::reden(g.fout, maxBytes));
    KlasLijst lijst(g.tekst.split(QLatin1Char('\n')));
    // Counted after blank lines, # lines and doubles have dropped out.
    if (lijst.namen_.size() > maxNamen)
        return niet(QStringLiteral("heeft meer dan %1 namen").arg(maxNamen));
    return {lijst, {}};
}
