#pragma once

#include "MediaPlayer.h"
#include "SoundPlayer.h"

#include <memory>

class AudioEngine;
class SdlMediaPlayer;
class SdlSoundPlayer;

// The sound effects and the music on one audio device that is set up only when first needed (or
// when warmUp() is called), so opening the device costs the start of the program nothing.
class DeferredAudio final : public SoundPlayer, public MediaPlayer {
public:
    DeferredAudio();
    ~DeferredAudio() override;

    void warmUp();

    void playSync(const QByteArray& wav) override;
    void prepare() override;
    void setFileName(const QString& path) override;
    QString fileName() const override;
    void setPlayCount(int count) override;
    int playCount() const override;
    int playState() const override;
    void play() override;
    void stop() override;

private:
    struct Spelers;
    Spelers& spelers() const;
    mutable std::unique_ptr<Spelers> spelers_;
};
