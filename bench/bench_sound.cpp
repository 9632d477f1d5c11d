// From a wrong digit click to the first sample of the "oops" sound handed to the audio device.
// The device is SDL's dummy driver, which asks for buffers at the pace of a real one.
#include "AudioEngine.h"
#include "ClockRandom.h"
#include "DesktopLinks.h"
#include "Platform.h"
#include "ProgramFolder.h"
#include "QtDialogs.h"
#include "Rekenscherm.h"
#include "SdlSoundPlayer.h"
#include "SilentPlayers.h"

#include <QApplication>

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;
std::atomic<bool> armed{false};
std::atomic<Clock::rep> firstSound{0};

// Runs on the audio thread after each buffer is mixed, just before it goes to the device.
void postMix(void*, Uint8* stream, int len)
{
    if (!armed.load())
        return;
    for (int i = 0; i < len; ++i) {
        if (stream[i] != 0) {
            firstSound.store(Clock::now().time_since_epoch().count());
            armed.store(false);
            return;
        }
    }
}

void BM_FoutKlikTotEersteSample(benchmark::State& state)
{
    AudioEngine engine;
    if (!engine.available()) {
        state.SkipWithError("no audio device");
        return;
    }
    SdlSoundPlayer sound(engine);
    QtDialogs dialogs;
    ClockRandom random;
    SilentMediaPlayer media;
    NoCursorCage cage;
    DesktopLinks links;
    const Platform platform{dialogs, random, sound, media, cage, links};
    ProgramFolder::setOverride(QStringLiteral(REKENUIL_SOURCE_DIR "/assets"));
    Rekenscherm scherm(2, platform);
    scherm.Form_Load();
    int plaats = 0;
    while (scherm.spel().markering(plaats) != Markering::Wachtend)
        ++plaats;
    scherm.lblGetal1_Click(plaats);
    const int fout = scherm.spel().txtGetal1[plaats] % 9 + 1;
    Mix_SetPostMix(postMix, nullptr);
    for (auto _ : state) {
        firstSound.store(0);
        armed.store(true);
        const auto t0 = Clock::now();
        scherm.cmdCijfer_Click(fout); // returns when the sound has ended
        const auto t1 = Clock::time_point(Clock::duration(firstSound.load()));
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    Mix_SetPostMix(nullptr, nullptr);
}
BENCHMARK(BM_FoutKlikTotEersteSample)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
} // namespace
