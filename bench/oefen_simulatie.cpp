// Simulated children play through the real dealing and the real model, without any window: how soon
// the child's weakest kind of column is mastered with the ordinary dealing and no hints, against sums
// made to measure with the hints, and how doable the sums made to measure are on the way.
//   oefen_simulatie --kind FILE [--kind FILE ...] [--runs N] [--seed S] [--uitleg K] [--grafiek PNG]
// prints one line a child; with --grafiek, one line a child for each of K = 1, 1.5, 2 and 3 and the chart.
#include "Maatkeuze.h"
#include "Oefenmodel.h"
#include "SimGrafiek.h"
#include "SimKind.h"
#include "SimUitslag.h"
#include "Trekking.h"
#include "Variant.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {
constexpr int beginAntwoorden = 200; // the share right is taken over these first answers
constexpr int venster = 20;          // and its lowest over any this many sums in a row
constexpr int hoogstens = 6000;      // a run ends here, mastered or not
constexpr double meester = 0.9;

// One child's run: the ordinary dealing without hints, or sums made to measure with hints of effect
// `uitleg`. It goes on until the weakest kind is mastered, and over the first 200 answers at least.
SimUitslag::Run speel(const SimProfiel& profiel, unsigned seed, bool opMaat, double uitleg)
{
    SimKind kind(profiel, seed);
    VasteBron bron(seed * 7919u + 13u);
    Oefenmodel model;
    const Variant& v = Varianten::variant(2);
    SimUitslag::Run run;
    QList<int> goedPerSom, perSom;
    Trekking vorige;
    int antwoorden = 0, goed = 0;
    if (kind.kentZwakste() >= meester)
        run.meesterNa = 0;
    for (int som = 0; antwoorden < hoogstens && (run.meesterNa < 0 || antwoorden < beginAntwoorden); ++som) {
        if (som > 0 && som % profiel.sommenPerDag == 0)
            kind.nieuweDag();
        const Trekking t = opMaat ? Trekking::opMaat(v, bron, model, Maatkeuze::doel, vorige) : Trekking::trek(v, bron);
        int goedHier = 0;
        const QList<int> soorten = t.soorten(v);
        for (int s : soorten) {
            const SimKind::Antwoord a = kind.antwoord(s, opMaat ? uitleg : 1.0);
            run.voorspellingen.append({model.werkBij({s, a.goed, a.ms}), a.goed});
            goedHier += a.goed;
            if (++antwoorden <= beginAntwoorden)
                goed += a.goed;
            if (run.meesterNa < 0 && kind.kentZwakste() >= meester)
                run.meesterNa = antwoorden;
        }
        goedPerSom.append(goedHier);
        perSom.append(soorten.size());
        vorige = t;
    }
    run.begin = double(goed) / std::min(antwoorden, beginAntwoorden);
    run.laagste = SimUitslag::laagste(goedPerSom, perSom, venster);
    if (run.meesterNa < 0)
        run.meesterNa = hoogstens; // not mastered within the run: counted at its end, a lower bound
    return run;
}

SimUitslag::Regel reeks(const SimProfiel& p, int runs, unsigned seed, double uitleg)
{
    QList<SimUitslag::Run> gewoon, opMaat;
    for (int r = 0; r < runs; ++r) {
        gewoon.append(speel(p, seed + r, false, 1.0));
        opMaat.append(speel(p, seed + r, true, uitleg));
    }
    return SimUitslag::samen(gewoon, opMaat);
}

int fout(const QString& melding)
{
    std::fprintf(stderr, "oefen_simulatie: %s\n", qPrintable(melding));
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    QStringList kinderen;
    int runs = 40;
    unsigned seed = 1000;
    double uitleg = 2;
    QString grafiekPad;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const QString waarde = i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
        bool ok = i + 1 < argc;
        if (a == QLatin1String("--kind"))
            kinderen << waarde;
        else if (a == QLatin1String("--runs"))
            ok = ok && (runs = waarde.toInt(&ok)) > 0;
        else if (a == QLatin1String("--seed"))
            seed = waarde.toUInt(&ok);
        else if (a == QLatin1String("--uitleg"))
            ok = ok && (uitleg = waarde.toDouble(&ok)) >= 1;
        else if (a == QLatin1String("--grafiek"))
            grafiekPad = waarde;
        else
            return fout(QStringLiteral("unknown option %1").arg(a));
        if (!ok)
            return fout(QStringLiteral("%1 needs a value (runs > 0, uitleg >= 1)").arg(a));
        ++i;
    }
    if (kinderen.isEmpty())
        return fout(QStringLiteral("usage: oefen_simulatie --kind FILE [--runs N] [--seed S] [--uitleg K] "
                                   "[--grafiek PNG]"));
    QList<SimProfiel> profielen;
    for (const QString& pad : kinderen) {
        QString melding;
        const std::optional<SimProfiel> p = SimProfiel::lees(pad, &melding);
        if (!p)
            return fout(melding);
        profielen.append(*p);
    }
    if (grafiekPad.isEmpty()) {
        for (const SimProfiel& p : profielen)
            std::printf("%s\n", qPrintable(SimUitslag::regel(p.naam, reeks(p, runs, seed, uitleg))));
        return 0;
    }

    // The chart: every child at each effect of the hints.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SimGrafiek grafiek;
    grafiek.gekozen = 2;
    for (const SimProfiel& p : profielen)
        grafiek.lijnen.append({p.naam, {}, {}});
    for (double k : {1.0, 1.5, 2.0, 3.0}) {
        grafiek.doelen.append(k);
        std::printf("# uitleg %.1f\n", k);
        for (int c = 0; c < profielen.size(); ++c) {
            const SimUitslag::Regel r = reeks(profielen.at(c), runs, seed, k);
            std::printf("%s\n", qPrintable(SimUitslag::regel(profielen.at(c).naam, r)));
            std::fflush(stdout);
            grafiek.lijnen[c].aandeel.append(r.begin);
            grafiek.lijnen[c].verhouding.append(r.verhouding());
        }
    }
    if (!grafiek.bewaar(grafiekPad))
        return fout(QStringLiteral("%1 could not be written").arg(grafiekPad));
    return 0;
}
