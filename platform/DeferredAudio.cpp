/*
 * Forwards each sound and music call to two players that share one audio engine, all built
 * together by the first call that needs them. Even a plain query such as playState() builds them,
 * so an earlier warmUp() moves that cost to a moment of the caller's choosing.
 */
#include "DeferredAudio.h"

#include "AudioEngine.h"
#include "SdlMediaPlayer.h"
#include "SdlSoundPlayer.h"

// The players are declared after the engine, so they go before it.
struct DeferredAudio::Spelers {
    AudioEngine engine;
    SdlSoundPlayer sound{engine};
    SdlMediaPlayer media{engine};
};

DeferredAudio::DeferredAudio() = default;
// Defined here because unique_ptr can only delete Spelers where that struct is complete.
DeferredAudio::~DeferredAudio() = default;

DeferredAudio::Spelers& DeferredAudio::spelers() const
{
    if (!spelers_)
        spelers_ = std::make_unique<Spelers>();
    return *spelers_;
}

void DeferredAudio::warmUp()
{
    spelers();
}
void DeferredAudio::playSync(const QByteArray& wav)
{
    spelers().sound.playSync(wav);
}
void DeferredAudio::prepare()
{
    spelers().sound.prepare();
}
void DeferredAudio::setFileName(const QString& path)
{
    spelers().media.setFileName(path);
}
QString DeferredAudio::fileName() const
{
    return spelers().media.fileName();
}
void DeferredAudio::setPlayCount(int count)
{
    spelers().media.setPlayCount(count);
}
int DeferredAudio::playCount() const
{
    return spelers().media.playCount();
}
int DeferredAudio::playState() const
{
    return spelers().media.playState();
}
void DeferredAudio::play()
{
    spelers().media.play();
}
void DeferredAudio::stop()
{
    spelers().media.stop();
}
