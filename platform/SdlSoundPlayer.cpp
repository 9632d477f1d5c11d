#include "SdlSoundPlayer.h"

#include "AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <memory>

namespace {
struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;

// However the device behaves, the wait ends this long after the sound should have ended.
constexpr Uint64 graceMs = 1000;
constexpr Uint32 pollMs = 2;
} // namespace

void SdlSoundPlayer::playSync(const QByteArray& wav)
{
    if (!engine_.available() || wav.isEmpty() || wav.size() > INT_MAX)
        return;
    // The stream is closed by the decoder (freesrc 1), whether it decodes or not.
    Chunk chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.constData(), int(wav.size())), 1));
    if (!chunk)
        return;
    const int channel = Mix_PlayChannel(-1, chunk.get(), 0);
    if (channel < 0)
        return;
    const Uint64 soundMs = engine_.bytesPerSecond() > 0 ? Uint64(chunk->alen) * 1000 / Uint64(engine_.bytesPerSecond()) : 0;
    const Uint64 deadline = SDL_GetTicks64() + soundMs + graceMs;
    while (Mix_Playing(channel) && SDL_GetTicks64() < deadline)
        SDL_Delay(pollMs);
    Mix_HaltChannel(channel);
}
