#pragma once

// What a game screen needs around it in the benchmarks: the platform with silent players, and the
// delivered pictures and sounds as its program folder.
#include "ClockRandom.h"
#include "DesktopLinks.h"
#include "Platform.h"
#include "ProgramFolder.h"
#include "QtDialogs.h"
#include "Rekenscherm.h"
#include "SilentPlayers.h"
#include "Voortgang.h"

#include <benchmark/benchmark.h>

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

// The game screen's load (Form_Load) of the variant range(0), without making the screen's controls.
inline void meetLaadStappen(benchmark::State& state)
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
