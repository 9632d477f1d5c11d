// The help screen: one tick of the scroll with help texts of 10, 300 and 3000 lines (composing the
// frame, copying it onto the pane, and with the pane's repaint), the tick that ends a pass and starts
// the next, and the CPU an open help screen takes while it scrolls.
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

#include <sys/resource.h>

namespace {
// A program folder whose help file has n lines of ordinary length.
struct HelpMap {
    QTemporaryDir map;
    explicit HelpMap(int n)
    {
        QDir(map.path()).mkpath(QStringLiteral("Data"));
        QFile f(map.filePath(QStringLiteral("Data/Help.txt")));
        if (f.open(QIODevice::WriteOnly))
            for (int k = 1; k <= n; ++k)
                f.write("Regel " + QByteArray::number(k) + ": klik op een groen vraagteken \xC3\xA9\xC3\xA9n keer\r\n");
        ProgramFolder::setOverride(map.path());
    }
    ~HelpMap() { ProgramFolder::setOverride(QString()); }
};

// A text block that fills the pane: its middle, or for a short text all of it inside the pane.
int volPaneel(int n)
{
    return n * 18 < 281 ? 281 - 18 * n - 40 : -9 * n;
}

// A help screen open on a help text of n lines; its timer is stopped, the benchmark ticks by hand.
struct OpenHelp {
    HelpMap map;
    frmHelp h;
    explicit OpenHelp(int n) : map(n)
    {
        h.show();
        h.tmrVeld->stop();
    }
};

// Always the same frame; the second argument adds the pane's repaint.
void BM_HelpTik(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    OpenHelp open(n);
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

// Once per pass: the file read again, the gradient painted again.
void BM_HelpNieuweRonde(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    OpenHelp open(n);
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

// An open help screen scrolling on its own timer for five seconds, the delivered text in the program
// folder of the build. Run under X (QT_QPA_PLATFORM=xcb) to include the copies to the X server.
void BM_OpenHelpScherm(benchmark::State& state)
{
    ProgramFolder::setOverride(QStringLiteral(REKENUIL_SOURCE_DIR "/assets"));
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
    ProgramFolder::setOverride(QString());
}
BENCHMARK(BM_OpenHelpScherm)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
