// The sound module's one entry: the SDL players on one engine, behind AudioBackend.

#include "AudioBackend.h"
#include "AudioEngine.h"
#include "SdlMediaPlayer.h"
#include "SdlSoundPlayer.h"

namespace {
// The players are declared after the engine, so they go before it.
class SdlAudio final : public AudioBackend {
public:
    SoundPlayer& sound() override { return sound_; }
    MediaPlayer& media() override { return media_; }

private:
    AudioEngine engine_;
    SdlSoundPlayer sound_{engine_};
    SdlMediaPlayer media_{engine_};
};
} // namespace

extern "C" Q_DECL_EXPORT AudioBackend* REKENUIL_GELUID_FACTORY()
{
    return new SdlAudio;
}
