// Costs of the game screen: its load steps, dealing a sum, the status sentence, and a digit click
// up to the repainted screen.
#include "SpelOmgeving.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {
void BM_LaadStappen(benchmark::State& state)
{
    meetLaadStappen(state);
}
BENCHMARK(BM_LaadStappen)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// One of the screen's procedures on a loaded screen, over and over.
template <void (Rekenscherm::*procedure)()> void BM_Procedure(benchmark::State& state)
{
    Omgeving o;
    Rekenscherm scherm(static_cast<int>(state.range(0)), Speler(), o.platform);
    scherm.Form_Load();
    for (auto _ : state)
        (scherm.*procedure)();
}
BENCHMARK(BM_Procedure<&Rekenscherm::NieuweSom>)->Name("BM_NieuweSom")->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Procedure<&Rekenscherm::ToonStand>)->Name("BM_ToonStand")->Arg(2)->Unit(benchmark::kMicrosecond);

// A wrong digit click (the mark turns dark red, points and sentence rewritten) up to the whole
// screen painted again into an image of the screen's size.
void BM_KlikTotHertekend(benchmark::State& state)
{
    Omgeving o;
    Rekenscherm scherm(2, Speler(), o.platform);
    scherm.resize(1280, 1024);
    scherm.show();
    QImage beeld(scherm.size(), QImage::Format_ARGB32_Premultiplied);
    int plaats = 0;
    while (scherm.spel().markering(plaats) != Markering::Wachtend)
        ++plaats;
    scherm.lblGetal1_Click(plaats);
    const int fout = scherm.spel().txtGetal1()[plaats] % 9 + 1;
    for (auto _ : state) {
        scherm.cmdCijfer_Click(fout);
        scherm.render(&beeld);
        benchmark::DoNotOptimize(beeld.constBits());
    }
}
BENCHMARK(BM_KlikTotHertekend)->Unit(benchmark::kMillisecond);
} // namespace
