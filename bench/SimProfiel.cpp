/*
 * Reads a profile of "key = value" lines into a SimProfiel. A table maps each key to a small
 * reader that checks the text and stores it in the profile under construction. The line loop
 * strips comments, splits at the first "=" and hands the value to its reader. The first line that
 * fails ends the reading with a message and no profile.
 */
#include "SimProfiel.h"

#include <QFile>
#include <QHash>

#include <functional>

namespace {
// A chance strictly between 0 and 1: the parts are taken in logits.
bool leesKans(const QString& tekst, double* uit)
{
    bool ok = false;
    // A text that is no number fails through `ok`; "nan" parses, but fails both comparisons. `uit`
    // is written even then, which does no harm because `lees` drops the whole profile.
    const double x = tekst.toDouble(&ok);
    *uit = x;
    return ok && x > 0 && x < 1;
}

// Unlike `leesKans` this takes 0 and 1 too, so a profile can switch an effect off or make it
// certain.
bool leesDeel(const QString& tekst, double* uit)
{
    bool ok = false;
    const double x = tekst.toDouble(&ok);
    *uit = x;
    return ok && x >= 0 && x <= 1;
}
} // namespace

std::optional<SimProfiel> SimProfiel::lees(const QString& pad, QString* fout)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *fout = QStringLiteral("%1: cannot be read").arg(pad);
        return std::nullopt;
    }
    SimProfiel p;
    using Lezer = std::function<bool(const QString&)>;
    // The readers hold `p` by reference, so they work only while this call runs. A key that is
    // absent keeps its default from the struct; one given twice keeps the last value.
    const QHash<QString, Lezer> sleutels{
        {QStringLiteral("naam"),
         [&](const QString& v) {
             p.naam = v;
             return !v.isEmpty();
         }},
        {QStringLiteral("kans"), [&](const QString& v) { return leesKans(v, &p.kans); }},
        {QStringLiteral("kans.onthouden_in"), [&](const QString& v) { return leesKans(v, &p.kansIn); }},
        {QStringLiteral("kans.onthouden_uit"), [&](const QString& v) { return leesKans(v, &p.kansUit); }},
        {QStringLiteral("kans.onder"), [&](const QString& v) { return leesKans(v, &p.kansOnder); }},
        {QStringLiteral("leren"), [&](const QString& v) { return leesDeel(v, &p.leren); }},
        {QStringLiteral("vergeten"), [&](const QString& v) { return leesDeel(v, &p.vergeten); }},
        {QStringLiteral("slordig"), [&](const QString& v) { return leesDeel(v, &p.slordig); }},
        {QStringLiteral("gokt"), [&](const QString& v) { return leesDeel(v, &p.gokt); }},
        {QStringLiteral("bug.herstel"), [&](const QString& v) { return leesDeel(v, &p.bugHerstel); }},
        {QStringLiteral("bug"),
         [&](const QString& v) {
             const QHash<QString, Bug> bugs{{QStringLiteral("geen"), Bug::Geen},
                                            {QStringLiteral("onthouden_vergeten"), Bug::OnthoudenVergeten},
                                            {QStringLiteral("kleiner_van_groter"), Bug::KleinerVanGroter}};
             // An unknown word stores Geen too, so `contains` has to tell it from a real "geen".
             p.bug = bugs.value(v, Bug::Geen);
             return bugs.contains(v);
         }},
        {QStringLiteral("sommen_per_dag"),
         [&](const QString& v) {
             bool ok = false;
             p.sommenPerDag = v.toInt(&ok);
             return ok && p.sommenPerDag > 0;
         }},
    };
    int nummer = 0;
    while (!f.atEnd()) {
        ++nummer;
        QString regel = QString::fromUtf8(f.readLine());
        // Without a "#" `indexOf` gives -1, and `left(-1)` keeps the whole line. Trimming also
        // removes the line end.
        regel = regel.left(regel.indexOf(QLatin1Char('#'))).trimmed();
        if (regel.isEmpty())
            continue;
        const qsizetype is = regel.indexOf(QLatin1Char('='));
        const QString sleutel = regel.left(is).trimmed(), waarde = regel.mid(is + 1).trimmed();
        auto melding = [&](const QString& wat) { *fout = QStringLiteral("%1:%2: %3").arg(pad).arg(nummer).arg(wat); };
        if (is < 0) {
            melding(QStringLiteral("expected \"key = value\""));
            return std::nullopt;
        }
        // Must come before the call below: an absent key would yield an empty std::function, and
        // calling that throws.
        if (!sleutels.contains(sleutel)) {
            melding(QStringLiteral("unknown key \"%1\"").arg(sleutel));
            return std::nullopt;
        }
        if (!sleutels.value(sleutel)(waarde)) {
            melding(QStringLiteral("bad value \"%1\" for %2").arg(waarde, sleutel));
            return std::nullopt;
        }
    }
    // The one required key. `nummer` is by now the last line read, or 0 for an empty file.
    if (p.naam.isEmpty()) {
        *fout = QStringLiteral("%1:%2: no naam given").arg(pad).arg(nummer);
        return std::nullopt;
    }
    return p;
}
