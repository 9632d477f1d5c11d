#include "AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {
// One device per process: a second engine made while the first one lives stays silent.
bool deviceTaken = false;
} // namespace

// SDL's audio subsystem, quit again when it goes.
struct AudioEngine::Subsystem {
    bool ok = false;
    Subsystem()
    {
        // The program handles its own signals; SDL must not take SIGINT and SIGTERM.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    ~Subsystem()
    {
        if (ok)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_Quit();
    }
};

// The opened mixer device with the MIDI decoder loaded.
struct AudioEngine::Device {
    Device() { deviceTaken = true; }
    ~Device()
    {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        deviceTaken = false;
    }
};

AudioEngine::AudioEngine()
{
    if (deviceTaken)
        return;
    subsystem_ = std::make_unique<Subsystem>();
    if (!subsystem_->ok)
        return;
    Mix_Init(MIX_INIT_MID);
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, bufferFrames, nullptr, 0) != 0) {
        Mix_Quit();
        return;
    }
    device_ = std::make_unique<Device>();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0)
        bytesPerSecond_ = frequency * channels * int(SDL_AUDIO_BITSIZE(format) / 8);
}

// The device closes before SDL's subsystem quits.
AudioEngine::~AudioEngine()
{
    device_.reset();
    subsystem_.reset();
}
