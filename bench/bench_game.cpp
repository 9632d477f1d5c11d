// Costs of the game screen: its load steps, dealing a sum, the status sentence, and a digit click
// up to the repainted screen.
#include "ClockRandom.h"
#include "DesktopLinks.h"
#include "Platform.h"
#include "ProgramFolder.h"
#include "QtDialogs.h"
#include "Rekenscherm.h"
#include "SilentPlayers.h"
#include "Voortgang.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {
struct Omgeving {
    QtDialogs dialogs;
    ClockRandom random;
    SilentSoundPlayer sound;
    SilentMediaPlayer media;
    NoCursorCage cage;
    DesktopLinks links;
    GeenVoortgang geenVoortgang;
    Platform platform{dialogs, random, sound, media, cage, links, geenVoortgang};
    Omgeving() { ProgramFolder::setOverride(QStringLiteral(REKENUIL_SOURCE_DIR "/assets")); }
};

void BM_LaadStappen(benchmark::State& state)
{
    Omgeving o;
    for (auto _ : state) {
        state.PauseTiming();
        auto* scherm = new Rekenscherm(static_cast<int>(state.range(0)), Speler(QStringLiteral("anna")), o.platform);
        state.ResumeTiming();
        scherm->Form_Load();
        state.PauseTiming();
        delete scherm;
        state.ResumeTiming();
    }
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
