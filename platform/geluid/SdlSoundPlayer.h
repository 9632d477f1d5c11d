#pragma once

#include "SoundPlayer.h"

class AudioEngine;

// Plays a WAV image from memory on the engine's device and waits until it has sounded. Without a
// device, or with bytes that decode to no sound, it returns at once.
class SdlSoundPlayer final : public SoundPlayer {
public:
    explicit SdlSoundPlayer(AudioEngine& engine);
    ~SdlSoundPlayer() override;
    void playSync(const QByteArray& wav) override;
    void prepare() override;

private:
    AudioEngine& engine_;
};
