// Costs of sums made to measure on the user-interface thread: dealing one (300 sums drawn and
// weighed) and one update of the model after a first answer.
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
} // namespace
