/*
 * Turns the practice model's estimates for one child into skills with a chance, a count and a
 * sentence. `lees` finds out whether the mode is on and has the model built from the child's
 * answers, `schat` averages the model's chances over groups of kinds, and `tekst` prints the
 * skills two to a line. That last step relies on the groups standing in pairs.
 */
#include "Schatting.h"

#include "OefenStart.h"
#include "Overzicht.h"
#include "Soort.h"

#include <array>

namespace {
struct Groep {
    const char* naam;
    bool (*hoort)(int soort);
};

// In pairs, the easier side first; each pair covers every kind once.
const std::array<Groep, 6> groepen{{
    {"zonder onthouden", [](int s) { return !Soort::onthoudenIn(s); }},
    {"met onthouden", [](int s) { return Soort::onthoudenIn(s); }},
    {"cijfer in het bovenste getal", [](int s) { return Soort::boven(s); }},
    {"cijfer in het onderste getal", [](int s) { return !Soort::boven(s); }},
    {"niet over de tien", [](int s) { return !Soort::onthoudenUit(s); }},
    {"over de tien", [](int s) { return Soort::onthoudenUit(s); }},
}};
} // namespace

QString Schatting::Vaardigheid::woorden() const
{
    // Comes before the limits, so a chance that rests on too few answers is never judged. The
    // limits are percentages: a chance of 0.6 becomes 60, below the 65 of `bijnaVanaf`.
    if (aantal < Overzicht::genoeg)
        return QStringLiteral("nog te weinig cijfers");
    const double procent = 100 * kans;
    if (procent >= Overzicht::goedVanaf)
        return QStringLiteral("gaat goed");
    if (procent >= bijnaVanaf)
        return QStringLiteral("gaat bijna goed");
    return QStringLiteral("gaat nog moeilijk");
}

QString Schatting::Vaardigheid::tekst() const
{
    // The name and the words are filled in together, so a percent sign in either is not taken for
    // a placeholder.
    return QStringLiteral("%1: %2 (%3 %4)")
        .arg(naam, woorden())
        .arg(aantal)
        .arg(aantal == 1 ? QStringLiteral("cijfer") : QStringLiteral("cijfers"));
}

QString Schatting::tekst() const
{
    if (!bekend)
        return {};
    QString uit = opMaat ? QStringLiteral("Sommen op maat staat aan: het spel kiest sommen die net te doen zijn.")
                         : QStringLiteral("Sommen op maat staat uit.");
    if (per.isEmpty())
        return uit;
    uit += QStringLiteral(" Zo schat het spel in wat lukt:");
    // Takes two skills per line, so six give three lines; a last one without a partner would be
    // left out.
    for (qsizetype i = 0; i + 1 < per.size(); i += 2)
        uit += QStringLiteral("\n%1 · %2").arg(per.at(i).tekst(), per.at(i + 1).tekst());
    return uit;
}

Schatting Schatting::lees(QSqlDatabase db, const QString& speler)
{
    Schatting s;
    const std::optional<bool> opMaat = OefenStart::opMaat(db, speler);
    if (!opMaat) // a class database, or a record from before the mode existed
        return s;
    s.bekend = true;
    s.opMaat = *opMaat;

    // Derived from the child's own answers each time: nothing stored beside them can disagree.
    const OefenStart::Gelezen gelezen = OefenStart::lees(db, speler);
    // When the answers cannot be read, `bekend` stays true and `per` empty, and the text tells
    // only whether the mode is on.
    if (gelezen.gelezen)
        s.per = schat(gelezen.leerling.model);
    return s;
}

QList<Schatting::Vaardigheid> Schatting::schat(const Oefenmodel& model)
{
    QList<Vaardigheid> per;
    int gezien = 0;
    for (int soort = 0; soort < Soort::aantal; ++soort)
        gezien += model.aantal(soort);
    // Without a single answer the list stays empty, instead of holding six skills that say
    // nothing.
    if (gezien == 0)
        return per;
    for (const Groep& g : groepen) {
        Vaardigheid u{QString::fromUtf8(g.naam)};
        double gewogen = 0;
        for (int soort = 0; soort < Soort::aantal; ++soort)
            if (g.hoort(soort)) {
                u.aantal += model.aantal(soort);
                // Weighs each kind by its answers: 30 at 0.9 and 10 at 0.5 give (27 + 5) / 40 =
                // 0.8, not the plain mean of 0.7.
                gewogen += model.aantal(soort) * model.kans(soort);
            }
        u.kans = u.aantal ? gewogen / u.aantal : 0;
        per.append(u);
    }
    return per;
}
