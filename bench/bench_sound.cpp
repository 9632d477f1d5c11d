// From a wrong digit click to the first sample of the "oops" sound handed to the audio device,
// with the device open, and after a silence that closed it, with and without the learning record.
// The device is SDL's dummy driver, which asks for buffers at the pace of a real one;
// SDL_AUDIODRIVER chooses another.
#include "AudioEngine.h"
#include "ClockRandom.h"
#include "DeferredAudio.h"
#include "DesktopLinks.h"
#include "Platform.h"
#include "ProgramFolder.h"
#include "QtDialogs.h"
#include "Rekenscherm.h"
#include "Schrijver.h"
#include "SdlMediaPlayer.h"
#include "SdlSoundPlayer.h"
#include "SilentPlayers.h"
#include "Voortgang.h"

#include <QApplication>
#include <QTemporaryDir>

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <iostream>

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

// The game screen with a mark chosen; `before` runs ahead of every click, outside the time.
template <typename Before> void klikFout(benchmark::State& state, Before before, Voortgang* voortgang = nullptr)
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
    GeenVoortgang geenVoortgang;
    const Platform platform{dialogs, random, sound, media, cage, links, voortgang ? *voortgang : geenVoortgang};
    ProgramFolder::setOverride(QStringLiteral(REKENUIL_SOURCE_DIR "/assets"));
    Rekenscherm scherm(2, Speler(), platform);
    scherm.Form_Load();
    int plaats = 0;
    while (scherm.spel().markering(plaats) != Markering::Wachtend)
        ++plaats;
    scherm.lblGetal1_Click(plaats);
    const int fout = scherm.spel().txtGetal1()[plaats] % 9 + 1;
    Mix_SetPostMix(postMix, nullptr);
    for (auto _ : state) {
        before(engine, sound);
        firstSound.store(0);
        armed.store(true);
        const auto t0 = Clock::now();
        scherm.cmdCijfer_Click(fout); // returns when the sound has ended
        const auto t1 = Clock::time_point(Clock::duration(firstSound.load()));
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    Mix_SetPostMix(nullptr, nullptr);
}

// The device is open: the click comes soon after another sound.
void BM_FoutKlikTotEersteSample(benchmark::State& state)
{
    klikFout(state, [](AudioEngine&, SdlSoundPlayer&) {});
}
BENCHMARK(BM_FoutKlikTotEersteSample)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The same, with every answer recorded in a learning record on disk.
void BM_FoutKlikMetVoortgang(benchmark::State& state)
{
    QTemporaryDir map;
    Schrijver schrijver(map.filePath(QStringLiteral("voortgang.sqlite")));
    klikFout(
        state, [](AudioEngine&, SdlSoundPlayer&) {}, &schrijver);
    schrijver.wachtTotGeschreven();
    if (!schrijver.neemtOp())
        state.SkipWithError("the record could not be written");
}
BENCHMARK(BM_FoutKlikMetVoortgang)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// After a long silence the device has been closed: the click opens it again first.
void BM_FoutKlikNaStilte(benchmark::State& state)
{
    klikFout(state, [](AudioEngine& engine, SdlSoundPlayer&) { engine.tmrStilte_Timer(); });
}
BENCHMARK(BM_FoutKlikNaStilte)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// After a long silence, with the device made ready when the mark was chosen.
void BM_FoutKlikNaStilteVoorbereid(benchmark::State& state)
{
    klikFout(state, [](AudioEngine& engine, SdlSoundPlayer& sound) {
        engine.tmrStilte_Timer();
        sound.prepare();
    });
}
BENCHMARK(BM_FoutKlikNaStilteVoorbereid)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Opening the closed device alone, as the mark's preparation does it.
void BM_ApparaatOpenen(benchmark::State& state)
{
    AudioEngine engine;
    if (!engine.available()) {
        state.SkipWithError("no audio device");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        engine.tmrStilte_Timer();
        state.ResumeTiming();
        engine.open();
    }
}
BENCHMARK(BM_ApparaatOpenen)->Iterations(50)->Unit(benchmark::kMillisecond);

// The end of the program takes the sound effects and the music down: with the start tune playing,
// and with it still being opened (the synthesiser reading its soundfont), as when the child leaves
// right after giving the name.
void afsluiten(benchmark::State& state, bool spelend)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto audio = std::make_unique<DeferredAudio>(QStringList{QStringLiteral(REKENUIL_GELUID_DIR)}, std::cerr);
        audio->setFileName(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Geluid/cooleys.mid"));
        audio->play();
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (spelend && audio->playState() != MediaPlayer::Playing && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (audio->playState() != (spelend ? MediaPlayer::Playing : MediaPlayer::Opening)) {
            state.SkipWithError("the tune is not where it should be");
            return;
        }
        state.ResumeTiming();
        audio->stop();
        audio.reset();
    }
}

void BM_AfsluitenMetMuziek(benchmark::State& state)
{
    afsluiten(state, true);
}
BENCHMARK(BM_AfsluitenMetMuziek)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_AfsluitenTijdensOpenen(benchmark::State& state)
{
    afsluiten(state, false);
}
BENCHMARK(BM_AfsluitenTijdensOpenen)->Iterations(10)->Unit(benchmark::kMillisecond);

// During the farewell the music has stopped, and the silence closes the device: the tune and its
// synthesiser go with it, on the user-interface thread's time as far as it waits for them.
void BM_StilteNaMuziek(benchmark::State& state)
{
    AudioEngine engine;
    if (!engine.available()) {
        state.SkipWithError("no audio device");
        return;
    }
    SdlMediaPlayer media(engine);
    for (auto _ : state) {
        state.PauseTiming();
        media.setFileName(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Geluid/cooleys.mid"));
        media.play();
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (media.playState() != MediaPlayer::Playing && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        media.stop();
        state.ResumeTiming();
        engine.tmrStilte_Timer();
    }
}
BENCHMARK(BM_StilteNaMuziek)->Iterations(10)->Unit(benchmark::kMillisecond);
} // namespace
