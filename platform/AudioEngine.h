#pragma once

#include <memory>

// Opens the sound device once for the whole run and closes it at the end. The players use it;
// create it before them and let it go after them. When no device opens, it stays unavailable and
// the players make no sound, without a word: the game never waits on audio that cannot play.
class AudioEngine {
public:
    // Frames per device buffer: small, so a sound starts right after the click.
    static constexpr int bufferFrames = 512;

    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    bool available() const { return device_ != nullptr; }
    // Bytes of mixed sound per second of playing time, as the device was opened; 0 without device.
    int bytesPerSecond() const { return bytesPerSecond_; }

private:
    struct Subsystem;
    struct Device;
    std::unique_ptr<Subsystem> subsystem_;
    std::unique_ptr<Device> device_;
    int bytesPerSecond_ = 0;
};
