// The help screen: one tick of the scroll with help texts of 10, 300 and 3000 lines (composing the
// frame, copying it onto the pane, and with the pane's repaint), the tick that ends a pass and starts
// the next, and the CPU an open help screen takes while it scrolls. Each also with the delivered help
// text beside one of a single line of 1 MB, which must cost about the same.
#include "ProgramFolder.h"
#include "Vlak.h"
#include "frmHelp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdint>

#include <sys/resource.h>

namespace {
// A program folder of its own with the help text given.
struct HelpMap {
    QTemporaryDir map;
    explicit HelpMap(const QByteArray& tekst)
    {
        QDir(map.path()).mkpath(QStringLiteral("Data"));
        QFile f(map.filePath(QStringLiteral("Data/Help.txt")));
        if (f.open(QIODevice::WriteOnly))
            f.write(tekst);
        ProgramFolder::setOverride(map.path());
    }
    ~HelpMap() { ProgramFolder::setOverride(QString()); }
};

// n lines of ordinary length.
QByteArray regels(std::int64_t n)
{
    QByteArray tekst;
    for (std::int64_t k = 1; k <= n; ++k)
        tekst += "Regel " + QByteArray::number(k) + ": klik op een groen vraagteken \xC3\xA9\xC3\xA9n keer\r\n";
    return tekst;
}

// The delivered help text (0), or one line of 1 MB without a line end (1).
QByteArray helpBestand(std::int64_t soort)
{
    if (soort == 1)
        return QByteArray("Klik op een groen vraagteken en dan op het goede cijfer. ").repeated(18000).left(1 << 20);
    QFile f(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Data/Help.txt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
const char* const bestandNamen[] = {"geleverd", "een_regel_1MB"};

// A text block that fills the pane: its middle, or for a short text all of it inside the pane.
int volPaneel(int n)
{
    return n * 18 < 281 ? 281 - 18 * n - 40 : -9 * n;
}

// A help screen open on the help text given; its timer is stopped, the benchmark ticks by hand.
struct OpenHelp {
    HelpMap map;
    frmHelp h;
    explicit OpenHelp(const QByteArray& tekst) : map(tekst)
    {
        h.show();
        h.tmrVeld->stop();
    }
};

// Always the same frame; the second argument adds the pane's repaint.
void BM_HelpTik(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    OpenHelp open(regels(n));
    for (auto _ : state) {
        open.h.scroll.TekstY = volPaneel(n);
        open.h.tmrVeld_Timer();
        if (state.range(1))
            open.h.picEinde->repaint();
    }
}
BENCHMARK(BM_HelpTik)
    ->ArgsProduct({{10, 300, 3000}, {0, 1}})
    ->ArgNames({"regels", "herteken"})
    ->Unit(benchmark::kMicrosecond);

// The same frame, with the first line in the middle of the pane.
void BM_HelpTikBestand(benchmark::State& state)
{
    OpenHelp open(helpBestand(state.range(0)));
    frmHelp& h = open.h;
    for (auto _ : state) {
        h.scroll.TekstY = 140 - 18;
        h.tmrVeld_Timer();
    }
    state.SetLabel(bestandNamen[state.range(0)]);
}
BENCHMARK(BM_HelpTikBestand)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A new pass and the first tick that shows the first line again: the lines are laid out anew.
void BM_HelpNieuweRondeBestand(benchmark::State& state)
{
    OpenHelp open(helpBestand(state.range(0)));
    frmHelp& h = open.h;
    for (auto _ : state) {
        h.scroll.TekstY = -26 - 18 * h.scroll.AantalRegels();
        h.tmrVeld_Timer();
        h.scroll.TekstY = 140 - 18;
        h.tmrVeld_Timer();
    }
    state.SetLabel(bestandNamen[state.range(0)]);
}
BENCHMARK(BM_HelpNieuweRondeBestand)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Once per pass: the file read again, the gradient painted again.
void BM_HelpNieuweRonde(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    OpenHelp open(regels(n));
    for (auto _ : state) {
        open.h.scroll.TekstY = -26 - 18 * n;
        open.h.tmrVeld_Timer();
    }
}
BENCHMARK(BM_HelpNieuweRonde)->Arg(10)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

double cpuSeconden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// An open help screen scrolling on its own timer for five seconds, on the delivered text or the one
// long line. Run under X (QT_QPA_PLATFORM=xcb) to include the copies to the X server.
void BM_OpenHelpScherm(benchmark::State& state)
{
    HelpMap map(helpBestand(state.range(0)));
    state.SetLabel(bestandNamen[state.range(0)]);
    for (auto _ : state) {
        frmHelp h;
        h.show();
        QEventLoop lus;
        QTimer::singleShot(500, &lus, &QEventLoop::quit); // mapped and settled
        lus.exec();
        const double cpu0 = cpuSeconden();
        const int y0 = h.scroll.TekstY;
        QElapsedTimer klok;
        klok.start();
        QTimer::singleShot(5000, &lus, &QEventLoop::quit);
        lus.exec();
        const double wand = static_cast<double>(klok.nsecsElapsed()) / 1e9;
        state.SetIterationTime(wand);
        state.counters["cpu_pct"] = 100.0 * (cpuSeconden() - cpu0) / wand;
        state.counters["ticks_per_s"] = (y0 - h.scroll.TekstY) / wand;
    }
}
BENCHMARK(BM_OpenHelpScherm)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
