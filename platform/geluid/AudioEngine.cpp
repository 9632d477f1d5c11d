#include "AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {
// One device per process: a second engine made while the first one lives stays silent.
const AudioEngine* owner = nullptr;
} // namespace

// SDL's audio subsystem, quit again when it goes. It stays up while the
// device is closed, so opening the device again is quick.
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
        if (ok) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        SDL_Quit();
    }
};

// The opened mixer device.
struct AudioEngine::Device {
    ~Device()
    {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
};

AudioEngine::AudioEngine() : tmrStilte_(new QTimer(this))
{
    tmrStilte_->setObjectName(QStringLiteral("tmrStilte"));
    tmrStilte_->setSingleShot(true);
    tmrStilte_->setInterval(silenceMs);
    connect(tmrStilte_, &QTimer::timeout, this, &AudioEngine::tmrStilte_Timer);
    if (owner)
        return;
    owner = this;
    subsystem_ = std::make_unique<Subsystem>();
    // Opened once now, to know whether there is a device at all.
    available_ = subsystem_->ok && openDevice();
    if (available_)
        tmrStilte_->start();
}

// The device closes before SDL's subsystem quits.
AudioEngine::~AudioEngine()
{
    device_.reset();
    subsystem_.reset();
    if (owner == this)
        owner = nullptr;
}

bool AudioEngine::openDevice()
{
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, bufferFrames, nullptr, 0) != 0)
        return false;
    device_ = std::make_unique<Device>();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        frequency_ = frequency;
        bytesPerSecond_ = frequency * channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    }
    return true;
}

bool AudioEngine::open()
{
    // A device that was there at the start but cannot be opened again now (the sound server went
    // away) gives silence for this sound; the next one tries again.
    if (!available_ || (!device_ && !openDevice()))
        return false;
    if (holders_ == 0)
        tmrStilte_->start();
    return true;
}

void AudioEngine::hold()
{
    ++holders_;
    tmrStilte_->stop();
}

void AudioEngine::release()
{
    if (holders_ > 0 && --holders_ == 0 && device_)
        tmrStilte_->start();
}

void AudioEngine::tmrStilte_Timer()
{
    if (holders_ > 0 || !device_)
        return;
    Q_EMIT closing();
    device_.reset();
}
