// Recording a result on a full score table: the cost a solved sum adds before the next sum is dealt.
#include "ScoreBestand.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// A full table with points 100, 90, .., 60 in a fresh temporary folder.
struct VolleTabel {
    QTemporaryDir map;
    QString pad = map.filePath(QStringLiteral("Rekenuil.sco"));
    VolleTabel()
    {
        for (int p = 0; p < 5; ++p)
            BewaarScore(pad, Resultaat{QStringLiteral("SPELER %1").arg(p), 10 + p, 4, 60 + 10 * p});
    }
};

// Every result has more points than the last, so every call rewrites the file.
void BM_BewaarScore_Hoger(benchmark::State& state)
{
    VolleTabel tabel;
    int punten = 1000;
    for (auto _ : state)
        benchmark::DoNotOptimize(BewaarScore(tabel.pad, Resultaat{QStringLiteral("ZOË"), 12, 4, ++punten}));
}
BENCHMARK(BM_BewaarScore_Hoger)->Unit(benchmark::kMicrosecond);

// Equal to the lowest: the file is read and left alone.
void BM_BewaarScore_NietHoger(benchmark::State& state)
{
    VolleTabel tabel;
    for (auto _ : state)
        benchmark::DoNotOptimize(BewaarScore(tabel.pad, Resultaat{QStringLiteral("ZOË"), 12, 4, 60}));
}
BENCHMARK(BM_BewaarScore_NietHoger)->Unit(benchmark::kMicrosecond);

void BM_LeesScores(benchmark::State& state)
{
    VolleTabel tabel;
    for (auto _ : state)
        benchmark::DoNotOptimize(leesScores(tabel.pad));
}
BENCHMARK(BM_LeesScores)->Unit(benchmark::kMicrosecond);
} // namespace

