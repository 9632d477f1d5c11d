#include "SdlSoundPlayer.h"

#include "AudioEngine.h"
#include "WavHeader.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {
struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;

// However the device behaves, the wait ends this long after the sound should have ended.
constexpr std::chrono::milliseconds grace{1000};
// The effects play one at a time on a channel of their own.
constexpr int effectChannel = 0;

// The mixer tells from its own thread when the channel has played its last sample, so the wait
// sleeps until then instead of looking again and again.
struct Finished {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = true;
};
Finished finished;

void SDLCALL channelFinished(int channel)
{
    if (channel != effectChannel)
        return;
    {
        const std::lock_guard lock(finished.mutex);
        finished.done = true;
    }
    finished.changed.notify_all();
}
} // namespace

SdlSoundPlayer::SdlSoundPlayer(AudioEngine& engine) : engine_(engine) {}

SdlSoundPlayer::~SdlSoundPlayer()
{
    if (engine_.available())
        Mix_ChannelFinished(nullptr);
}

void SdlSoundPlayer::prepare()
{
    engine_.open();
}

void SdlSoundPlayer::playSync(const QByteArray& wav)
{
    // Checked before the mixer decodes and converts it, which would take as long as the header
    // claims; the wait below holds the screen, so it is kept to a sound effect's length.
    const std::optional<WavHeader> header = WavHeader::parse(wav);
    if (!header || !header->isEffect() || wav.size() > INT_MAX || !engine_.open())
        return;
    // The stream is closed by the decoder (freesrc 1), whether it decodes or not.
    Chunk chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.constData(), int(wav.size())), 1));
    if (!chunk)
        return;
    Mix_ChannelFinished(channelFinished);
    {
        const std::lock_guard lock(finished.mutex);
        finished.done = false;
    }
    if (Mix_PlayChannel(effectChannel, chunk.get(), 0) < 0)
        return;
    engine_.hold();
    const auto sound = std::chrono::milliseconds(
        qMin(engine_.bytesPerSecond() > 0 ? qint64(chunk->alen) * 1000 / engine_.bytesPerSecond() : 0,
             WavHeader::maxEffectMs));
    {
        std::unique_lock lock(finished.mutex);
        finished.changed.wait_for(lock, sound + grace, [] { return finished.done; });
    }
    Mix_HaltChannel(effectChannel);
    engine_.release();
}
