#pragma once

#include <QByteArray>

// Plays a complete WAV file image from memory and returns when the sound has ended.
// An empty or undecodable image plays nothing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void playSync(const QByteArray& wav) = 0;
    // A sound may be asked for soon (a mark was chosen, a digit will follow): get the output
    // ready now, so that the sound starts right after the click.
    virtual void prepare() {}
};
