#pragma once

#include "MediaPlayer.h"
#include "SoundPlayer.h"

#include <QtGlobal>

// The sound effects and the music of one audio device, as the sound module makes them. The module
// (SDL, its mixer and the synthesiser, with the many libraries they bring) is loaded only when sound
// is first needed, so the program file is not linked with them and starts the sooner
// (docs/performance.md has the figures).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual SoundPlayer& sound() = 0;
    virtual MediaPlayer& media() = 0;
};

// The one function the module exports: a new backend, owned by the caller. Its name carries the
// version of these three interfaces, so that a module built against other ones is refused instead of
// called wrongly: raise it with every change to AudioBackend, SoundPlayer or MediaPlayer.
#define REKENUIL_GELUID_FACTORY rekenuil_geluid_v1
using AudioBackendFactory = AudioBackend* (*)();
inline constexpr const char* audioBackendFactoryName = QT_STRINGIFY(REKENUIL_GELUID_FACTORY);
