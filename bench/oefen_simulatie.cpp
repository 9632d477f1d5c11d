// Simulated children play through the real dealing and the real model, without any window: how many
// first answers they get right with sums made to measure, how soon the carry is mastered against the
// ordinary dealing, and how well the model predicts. Prints Markdown tables; writes the trade-off chart.
//   oefen_simulatie [chart.png] [--kort]
#include "Maatkeuze.h"
#include "Oefenmodel.h"
#include "SimGrafiek.h"
#include "SimKind.h"
#include "Trekking.h"
#include "Variant.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    QList<Voorspelling> voorspellingen;
};

Run speel(const SimKind::Profiel& profiel, unsigned seed, std::optional<double> doel,
          const Oefenmodel::Instelling& instelling)
{
    SimKind kind(profiel, seed);
    VasteBron bron(seed * 7919u + 13u);
    Oefenmodel model(instelling);
    const Variant& v = Varianten::variant(2);
    Run run;
    Trekking vorige;
    int antwoorden = 0, goed = 0;
    for (int som = 0; antwoorden < hoogstens && (run.meesterNa < 0 || antwoorden < meetAntwoorden); ++som) {
        if (som > 0 && som % somsPerDag == 0)
            kind.nieuweDag();
        const Trekking t = doel ? Trekking::opMaat(v, bron, model, *doel, vorige) : Trekking::trek(v, bron);
        for (int s : t.soorten(v)) {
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
    double aandeel = 0, beginAandeel = 0;
    double meesterNa = -1; // median over the runs; -1 when most runs did not get there
    double auc = 0, logLoss = 0;
};

// All predictions of every run, of every child that went through `reeks`, for the figures over all.
QList<Voorspelling> samen;

Samen reeks(const SimKind::Profiel& p, int runs, std::optional<double> doel, const Oefenmodel::Instelling& inst)
{
    Samen s;
    QList<int> meester;
    QList<Voorspelling> alle;
    for (int r = 0; r < runs; ++r) {
        const Run run = speel(p, 1000u + r, doel, inst);
        s.aandeel += run.aandeel / runs;
        s.beginAandeel += run.beginAandeel / runs;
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
    std::printf("| child | ordinary: share right (first %d / %d) | answers to mastery | AUC | log-loss |\n"
                "|---|---|---|---|---|\n",
                beginAntwoorden, meetAntwoorden);
    for (const SimKind::Profiel& p : SimKind::profielen) {
        basis.append(reeks(p, runs, std::nullopt, gewoon));
        const Samen& b = basis.last();
        std::printf("| %s | %.1f %% / %.1f %% | %s | %.3f | %.3f |\n", p.naam, 100 * b.beginAandeel, 100 * b.aandeel,
                    qPrintable(getal(b.meesterNa)), b.auc, b.logLoss);
    }

    std::printf("\nAll four children, ordinary dealing: AUC %.3f, log-loss %.3f over %lld first answers.\n", auc(samen),
                logLoss(samen), static_cast<long long>(samen.size()));
    samen.clear();
    SimGrafiek grafiek;
    grafiek.gekozen = Maatkeuze::doel;
    for (const SimKind::Profiel& p : SimKind::profielen)
        grafiek.lijnen.append({QString::fromUtf8(p.naam), {}, {}});
    std::printf("\n| target | child | share right (first %d / %d) | answers to mastery | mode on / ordinary | AUC | "
                "log-loss |\n"
                "|---|---|---|---|---|---|---|\n",
                beginAntwoorden, meetAntwoorden);
    for (double doel = 0.5; doel <= 0.9 + 1e-9; doel += 0.05) {
        grafiek.doelen.append(doel);
        for (int k = 0; k < int(SimKind::profielen.size()); ++k) {
            const Samen s = reeks(SimKind::profielen.at(k), runs, doel, gewoon);
            const double verhouding =
                s.meesterNa < 0 || basis.at(k).meesterNa <= 0 ? -1 : s.meesterNa / basis.at(k).meesterNa;
            grafiek.lijnen[k].aandeel.append(s.aandeel);
            grafiek.lijnen[k].verhouding.append(verhouding);
            std::printf("| %.0f %% | %s | %.1f %% / %.1f %% | %s | %s | %.3f | %.3f |\n", 100 * doel,
                        SimKind::profielen.at(k).naam, 100 * s.beginAandeel, 100 * s.aandeel,
                        qPrintable(getal(s.meesterNa)),
                        verhouding < 0 ? "–" : qPrintable(QString::number(verhouding, 'f', 2)), s.auc, s.logLoss);
        }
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
