// Simulated children play through the real dealing and the real model, without any window: how many
// first answers they get right with sums made to measure, how soon the carry is mastered against the
// ordinary dealing, how many columns the carry gets, how far other rules of choice would get, and how
// well the model predicts. Prints Markdown tables; writes the trade-off chart.
//   oefen_simulatie [chart.png] [--kort]
#include "Maatkeuze.h"
#include "Oefenmodel.h"
#include "SimGrafiek.h"
#include "SimKind.h"
#include "Trekking.h"
#include "Variant.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace {
constexpr int somsPerDag = 12;
constexpr int meetAntwoorden = 1000; // the share right is taken over these first answers
constexpr int beginAntwoorden = 200; // and over these, the first days, before much is learned
constexpr int hoogstens = 4000;      // a run ends here, mastered or not
constexpr double meester = 0.9;

struct Voorspelling {
    double kans;
    bool goed;
};

struct Run {
    double aandeel = 0, beginAandeel = 0;
    int meesterNa = -1;
    // Until the weak part is mastered: the share of hidden columns that practise it (a carry coming
    // in), and the share of sums with a column of the kind the model holds weakest when it deals.
    double onthoudenKolommen = 0, metZwakste = 0;
    QList<Voorspelling> voorspellingen;
};

// A choice among the kinds of the candidates' hidden columns, in place of the game's (Maatkeuze::kies):
// to see how far another rule would get.
using Keuze = std::function<int(const Oefenmodel&, const SimKind&, const QList<QList<int>>&)>;

// A sum made to measure as Trekking::opMaat deals it, but chosen by `keuze`.
Trekking trekMet(const Keuze& keuze, const Variant& v, RandomSource& bron, const Oefenmodel& model, const SimKind& kind,
                 const Trekking& vorige)
{
    const QList<Trekking> kandidaten = Trekking::kandidaten(v, bron, vorige);
    QList<QList<int>> soorten;
    for (const Trekking& t : kandidaten)
        soorten.append(t.soorten(v));
    return kandidaten.at(keuze(model, kind, soorten));
}

Run speel(const SimKind::Profiel& profiel, unsigned seed, std::optional<double> doel,
          const Oefenmodel::Instelling& instelling, const Keuze& keuze = {})
{
    SimKind kind(profiel, seed);
    VasteBron bron(seed * 7919u + 13u);
    Oefenmodel model(instelling);
    const Variant& v = Varianten::variant(2);
    Run run;
    Trekking vorige;
    int antwoorden = 0, goed = 0, onthouden = 0, sommen = 0, metZwakste = 0;
    for (int som = 0; antwoorden < hoogstens && (run.meesterNa < 0 || antwoorden < meetAntwoorden); ++som) {
        if (som > 0 && som % somsPerDag == 0)
            kind.nieuweDag();
        const Trekking t = keuze  ? trekMet(keuze, v, bron, model, kind, vorige)
                           : doel ? Trekking::opMaat(v, bron, model, *doel, vorige)
                                  : Trekking::trek(v, bron);
        const QList<int> soorten = t.soorten(v);
        if (run.meesterNa < 0) {
            ++sommen;
            metZwakste += soorten.contains(model.zwakste());
            for (int s : soorten)
                onthouden += Soort::onthoudenIn(s);
        }
        for (int s : soorten) {
            const SimKind::Antwoord a = kind.antwoord(s);
            run.voorspellingen.append({model.werkBij({s, a.goed, a.ms}), a.goed});
            if (++antwoorden <= meetAntwoorden)
                goed += a.goed;
            if (antwoorden == beginAntwoorden)
                run.beginAandeel = double(goed) / beginAntwoorden;
            if (run.meesterNa < 0 && kind.kentOnthouden() >= meester)
                run.meesterNa = antwoorden;
        }
        vorige = t;
    }
    run.aandeel = double(goed) / std::min(antwoorden, meetAntwoorden);
    run.metZwakste = double(metZwakste) / sommen;
    run.onthoudenKolommen = double(onthouden) / std::max(1, run.meesterNa < 0 ? antwoorden : run.meesterNa);
    return run;
}

// Area under the ROC curve by ranks, ties sharing their mean rank.
double auc(QList<Voorspelling> v)
{
    std::sort(v.begin(), v.end(), [](const Voorspelling& a, const Voorspelling& b) { return a.kans < b.kans; });
    double rangSom = 0;
    long long pos = 0;
    for (qsizetype i = 0; i < v.size();) {
        qsizetype j = i;
        while (j < v.size() && v.at(j).kans == v.at(i).kans)
            ++j;
        const double rang = (i + 1 + j) / 2.0;
        for (qsizetype k = i; k < j; ++k)
            if (v.at(k).goed) {
                rangSom += rang;
                ++pos;
            }
        i = j;
    }
    const long long neg = v.size() - pos;
    return pos && neg ? (rangSom - pos * (pos + 1) / 2.0) / (double(pos) * neg) : 0.5;
}

double logLoss(const QList<Voorspelling>& v)
{
    double som = 0;
    for (const Voorspelling& x : v) {
        const double p = std::clamp(x.kans, 1e-6, 1 - 1e-6);
        som -= x.goed ? std::log(p) : std::log(1 - p);
    }
    return v.isEmpty() ? 0 : som / v.size();
}

struct Samen {
    double aandeel = 0, beginAandeel = 0, onthoudenKolommen = 0, metZwakste = 0;
    double meesterNa = -1; // median over the runs; -1 when most runs did not get there
    double auc = 0, logLoss = 0;
};

// All predictions of every run, of every child that went through `reeks`, for the figures over all.
QList<Voorspelling> samen;

Samen reeks(const SimKind::Profiel& p, int runs, std::optional<double> doel, const Oefenmodel::Instelling& inst,
            const Keuze& keuze = {})
{
    Samen s;
    QList<int> meester;
    QList<Voorspelling> alle;
    for (int r = 0; r < runs; ++r) {
        const Run run = speel(p, 1000u + r, doel, inst, keuze);
        s.aandeel += run.aandeel / runs;
        s.beginAandeel += run.beginAandeel / runs;
        s.onthoudenKolommen += run.onthoudenKolommen / runs;
        s.metZwakste += run.metZwakste / runs;
        meester.append(run.meesterNa < 0 ? hoogstens * 10 : run.meesterNa);
        alle.append(run.voorspellingen);
    }
    std::sort(meester.begin(), meester.end());
    const int mediaan = meester.at(runs / 2);
    s.meesterNa = mediaan > hoogstens ? -1 : mediaan;
    s.auc = auc(alle);
    samen.append(alle);
    s.logLoss = logLoss(alle);
    return s;
}

QString getal(double meesterNa)
{
    return meesterNa < 0 ? QStringLiteral("> %1").arg(hoogstens) : QString::number(meesterNa, 'f', 0);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool kort = args.contains(QStringLiteral("--kort"));
    const QString grafiekPad = args.size() > 1 && !args.at(1).startsWith(QLatin1String("--")) ? args.at(1) : QString();
    const int runs = kort ? 5 : 20;
    const Oefenmodel::Instelling gewoon;

    std::printf("Runs per line: %d; first answers per run: the first %d for the share right, up to %d to mastery.\n\n",
                runs, meetAntwoorden, hoogstens);
    QList<Samen> basis;
    std::printf("| child | ordinary: share right (first %d / %d) | answers to mastery | columns with a carry in / "
                "sums with the weakest kind, to mastery | AUC | log-loss |\n"
                "|---|---|---|---|---|---|\n",
                beginAntwoorden, meetAntwoorden);
    for (const SimKind::Profiel& p : SimKind::profielen) {
        basis.append(reeks(p, runs, std::nullopt, gewoon));
        const Samen& b = basis.last();
        std::printf("| %s | %.1f %% / %.1f %% | %s | %.0f %% / %.0f %% | %.3f | %.3f |\n", p.naam, 100 * b.beginAandeel,
                    100 * b.aandeel, qPrintable(getal(b.meesterNa)), 100 * b.onthoudenKolommen, 100 * b.metZwakste,
                    b.auc, b.logLoss);
    }

    std::printf("\nAll four children, ordinary dealing: AUC %.3f, log-loss %.3f over %lld first answers.\n", auc(samen),
                logLoss(samen), static_cast<long long>(samen.size()));
    samen.clear();
    SimGrafiek grafiek;
    grafiek.gekozen = Maatkeuze::doel;
    for (const SimKind::Profiel& p : SimKind::profielen)
        grafiek.lijnen.append({QString::fromUtf8(p.naam), {}, {}});
    std::printf("\n| target | child | share right (first %d / %d) | answers to mastery | mode on / ordinary | "
                "columns with a carry in / sums with the weakest kind, to mastery | AUC | log-loss |\n"
                "|---|---|---|---|---|---|---|---|\n",
                beginAntwoorden, meetAntwoorden);
    for (double doel = 0.4; doel <= 0.9 + 1e-9; doel += 0.05) {
        grafiek.doelen.append(doel);
        for (int k = 0; k < int(SimKind::profielen.size()); ++k) {
            const Samen s = reeks(SimKind::profielen.at(k), runs, doel, gewoon);
            const double verhouding =
                s.meesterNa < 0 || basis.at(k).meesterNa <= 0 ? -1 : s.meesterNa / basis.at(k).meesterNa;
            grafiek.lijnen[k].aandeel.append(s.beginAandeel);
            grafiek.lijnen[k].verhouding.append(verhouding);
            std::printf("| %.0f %% | %s | %.1f %% / %.1f %% | %s | %s | %.0f %% / %.0f %% | %.3f | %.3f |\n",
                        100 * doel, SimKind::profielen.at(k).naam, 100 * s.beginAandeel, 100 * s.aandeel,
                        qPrintable(getal(s.meesterNa)),
                        verhouding < 0 ? "–" : qPrintable(QString::number(verhouding, 'f', 2)),
                        100 * s.onthoudenKolommen, 100 * s.metZwakste, s.auc, s.logLoss);
        }
    }

    // How far other rules get at the chosen target: without the weak kinds' weight, with every column
    // of a weak kind the sum can hold, and a dealing that sees what the simulated child would learn.
    const double doel = Maatkeuze::doel;
    const std::array<std::pair<const char*, Keuze>, 4> regels = {{
        {"the game's rule", {}},
        {"chance alone (weight 0)", [doel](const Oefenmodel& m, const SimKind&,
                                           const QList<QList<int>>& s) { return Maatkeuze::kies(m, s, doel, 0); }},
        {"every weak column it can (weight 10)",
         [doel](const Oefenmodel& m, const SimKind&, const QList<QList<int>>& s) {
             return Maatkeuze::kies(m, s, doel, 10);
         }},
        {"seeing inside the child",
         [](const Oefenmodel&, const SimKind& kind, const QList<QList<int>>& s) {
             int beste = 0;
             for (int i = 1; i < s.size(); ++i)
                 if (kind.kentOnthoudenNa(s.at(i)) > kind.kentOnthoudenNa(s.at(beste)))
                     beste = i;
             return beste;
         }},
    }};
    std::printf("\n| rule at %.0f %% | child | share right (first %d / %d) | answers to mastery | mode on / ordinary | "
                "columns with a carry in |\n|---|---|---|---|---|---|\n",
                100 * doel, beginAntwoorden, meetAntwoorden);
    for (const auto& [naam, keuze] : regels)
        for (int k = 0; k < int(SimKind::profielen.size()); ++k) {
            const Samen s = reeks(SimKind::profielen.at(k), runs, doel, gewoon, keuze);
            std::printf("| %s | %s | %.1f %% / %.1f %% | %s | %.2f | %.0f %% |\n", naam, SimKind::profielen.at(k).naam,
                        100 * s.beginAandeel, 100 * s.aandeel, qPrintable(getal(s.meesterNa)),
                        s.meesterNa < 0 ? -1.0 : s.meesterNa / basis.at(k).meesterNa, 100 * s.onthoudenKolommen);
        }

    std::printf("\n| speed weight | child | AUC | log-loss | answers to mastery |\n|---|---|---|---|---|\n");
    for (double snelheid : {0.0, 0.3, 0.6}) {
        Oefenmodel::Instelling inst;
        inst.snelheid = snelheid;
        samen.clear();
        for (const SimKind::Profiel& p : SimKind::profielen) {
            const Samen s = reeks(p, runs, Maatkeuze::doel, inst);
            std::printf("| %.1f | %s | %.3f | %.3f | %s |\n", snelheid, p.naam, s.auc, s.logLoss,
                        qPrintable(getal(s.meesterNa)));
        }
        std::printf("| %.1f | all four | %.3f | %.3f | |\n", snelheid, auc(samen), logLoss(samen));
    }
    if (!grafiekPad.isEmpty() && !grafiek.bewaar(grafiekPad)) {
        std::fprintf(stderr, "oefen_simulatie: %s could not be written\n", qPrintable(grafiekPad));
        return 1;
    }
    return 0;
}
