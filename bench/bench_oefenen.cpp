// Costs of sums made to measure on the user-interface thread: dealing one (300 sums drawn and
// weighed), one update of the model after a first answer, and a wrong digit: its kind and its hint.
#include "Foutsoort.h"
#include "Hulp.h"
#include "Maatkeuze.h"
#include "Oefenmodel.h"
#include "SimKind.h"
#include "Spel.h"

#include <benchmark/benchmark.h>

namespace {
// A model that has seen a few hundred answers of every kind.
Oefenmodel geoefend()
{
    Oefenmodel m;
    for (int i = 0; i < 800; ++i)
        m.werkBij({i % Soort::aantal, i % 3 != 0, 2000 + 37 * (i % 50)});
    return m;
}

void BM_NieuweSomOpMaat(benchmark::State& state)
{
    const Oefenmodel model = geoefend();
    Spel spel(Varianten::variant(static_cast<int>(state.range(0))));
    VasteBron bron(7);
    for (auto _ : state)
        spel.NieuweSom(bron, &model, Maatkeuze::doel);
}
BENCHMARK(BM_NieuweSomOpMaat)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_NieuweSomGewoon(benchmark::State& state)
{
    Spel spel(Varianten::variant(static_cast<int>(state.range(0))));
    VasteBron bron(7);
    for (auto _ : state)
        spel.NieuweSom(bron);
}
BENCHMARK(BM_NieuweSomGewoon)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_WerkBij(benchmark::State& state)
{
    Oefenmodel model = geoefend();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.werkBij({i % Soort::aantal, i % 4 != 0, 1500 + 100 * (i % 30)}));
        ++i;
    }
}
BENCHMARK(BM_WerkBij)->Unit(benchmark::kNanosecond);

// What the game does with a wrong digit beyond the points: the kind of error and the hint, on a column
// with a carry in and out and two digits tried before.
void BM_FoutEnHulp(benchmark::State& state)
{
    const Foutkolom kolom{true, 5, 2, true, true};
    const QList<int> geprobeerd{3, 8};
    int d = 0;
    for (auto _ : state) {
        const Foutsoort soort = Fouten::classificeer(kolom, d, geprobeerd);
        benchmark::DoNotOptimize(Hulp::na(1 + d % 3, soort, kolom));
        d = (d + 1) % 10;
    }
}
BENCHMARK(BM_FoutEnHulp)->Unit(benchmark::kNanosecond);

// The same through the game: choosing a mark, a wrong digit, the right one.
void BM_SpelFoutDanGoed(benchmark::State& state)
{
    Spel spel(Varianten::variant(2));
    VasteBron bron(11);
    spel.NieuweSom(bron);
    for (auto _ : state) {
        int plaats = spel.volgendeWachtende(-1, 1);
        if (plaats < 0) {
            spel.NieuweSom(bron);
            plaats = spel.volgendeWachtende(-1, 1);
        }
        spel.klikGetal(plaats);
        const int juist = spel.txtGetal1().at(plaats);
        benchmark::DoNotOptimize(spel.klikCijfer(juist % 9 + 1));
        benchmark::DoNotOptimize(spel.klikCijfer(juist));
    }
}
BENCHMARK(BM_SpelFoutDanGoed)->Unit(benchmark::kMicrosecond);
} // namespace
