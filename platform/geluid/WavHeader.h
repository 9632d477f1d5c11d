#pragma once

#include <QByteArray>

#include <optional>

// What the header of a RIFF WAVE image says about its sound, read without decoding it: the mixer
// converts every sound to the device's rate before it plays, so a file that claims 1 Hz or an hour
// would cost minutes and gigabytes before a single sample sounds.
struct WavHeader {
    // The longest sound effect, and the rates one can have.
    static constexpr qint64 maxEffectMs = 4000;
    static constexpr int minRate = 4000;
    static constexpr int maxRate = 192000;

    int format = 0; // 1 integer PCM, 3 float, 0xFFFE either in the extended form
    int channels = 0;
    int rate = 0;
    int bits = 0;
    qint64 frames = 0; // as many as the data chunk really holds

    // Null unless the bytes hold a RIFF WAVE header with a "fmt " chunk of samples in whole frames
    // (PCM or float) and a "data" chunk.
    static std::optional<WavHeader> parse(const QByteArray& bytes);

    qint64 durationMs() const { return rate > 0 ? frames * 1000 / rate : 0; }
    // A rate and a length that a sound effect can have.
    bool isEffect() const;
};
