#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// A MIDI tune in a FluidSynth synthesiser of its own, rendered on a thread of its own into a short
// ring that the mixer's music hook empties. The mixer thread only copies samples, so the mixer is
// never locked while the synthesiser works: a tune that makes the synthesiser slow (thousands of
// notes at one moment) costs some silence, and nobody waits on it, not the mixer, not the screen,
// not the end of the program. The synthesiser's voices are bounded, and what it says on stderr is
// kept to a few lines for the whole run.
class FluidTune {
public:
    // Enough for the busiest of the delivered tunes (73 voices with their release tails), and a
    // bound on what one note-on costs the synthesiser.
    static constexpr int polyphony = 96;
    // Frames the render thread keeps ready ahead of the mixer.
    static constexpr int ringFrames = 4096;

    // Opens the tune for a device of `sampleRate` 16-bit stereo frames a second. Slow (the
    // synthesiser reads the soundfont), so it is called on a worker thread. Null when the
    // synthesiser does not take the tune.
    static std::unique_ptr<FluidTune> open(const QByteArray& midi, const QString& soundFont, int sampleRate);
    // Lets the render thread go without waiting for it: it frees the synthesiser when its current
    // block is done.
    ~FluidTune();
    FluidTune(const FluidTune&) = delete;
    FluidTune& operator=(const FluidTune&) = delete;

    // Plays the tune from its start, `loops` times in a row; stop silences it at once.
    void start(int loops);
    void stop();
    // Played its last time, and every sample of it handed to the mixer.
    bool ended() const;
    // Called on the mixer's thread when the tune has ended.
    void onEnded(std::function<void()> ended);

    // The mixer's music hook, with this tune as its data: Mix_HookMusic(FluidTune::mix, tune).
    static void mix(void* tune, unsigned char* stream, int len);

private:
    struct State;
    explicit FluidTune(std::shared_ptr<State> state);
    static void render(std::shared_ptr<State> s);
    std::shared_ptr<State> state_;
};
