#pragma once

// Sound files built in the tests: a WAV tone, small MIDI tunes, and a look at what SDL's disk
// driver wrote (signed 16-bit samples).

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <cmath>

namespace AudioBytes {

inline void put32(QByteArray& out, quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

inline void put16(QByteArray& out, quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    out.append(bytes, 2);
}

// A mono 16-bit PCM tone.
inline QByteArray wavTone(int ms, int rate = 22050, double hz = 440)
{
    const int frames = rate * ms / 1000;
    QByteArray out("RIFF");
    put32(out, 36 + frames * 2);
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, frames * 2);
    for (int i = 0; i < frames; ++i)
        put16(out, quint16(qint16(12000 * std::sin(2 * M_PI * hz * i / rate))));
    return out;
}

// The header of a 16-bit mono PCM file that says `frames` at `rate`, with the data behind it.
inline QByteArray wavSilence(qint64 frames, int rate)
{
    QByteArray out("RIFF");
    put32(out, quint32(36 + frames * 2));
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, quint32(rate));
    put32(out, quint32(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, quint32(frames * 2));
    return out + QByteArray(frames * 2, '\0');
}

// Variable-length quantity of a MIDI delta time.
inline QByteArray delta(quint32 ticks)
{
    QByteArray out(1, char(ticks & 0x7F));
    while (ticks >>= 7)
        out.prepend(char(0x80 | (ticks & 0x7F)));
    return out;
}

// A format 0 tune at 480 ticks a quarter and 120 beats a minute, so 960 ticks are one second:
// `events` are the track's events, the end-of-track event follows `restTicks` after them.
inline QByteArray midi(const QByteArray& events, quint32 restTicks)
{
    QByteArray track = events + delta(restTicks) + QByteArray("\xFF\x2F\x00", 3);
    QByteArray out("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0", 14);
    char length[4];
    qToBigEndian(quint32(track.size()), length);
    out.append("MTrk");
    out.append(length, 4);
    return out + track;
}

// One organ note held for `ms` milliseconds, ending the tune.
inline QByteArray heldNote(int ms)
{
    const QByteArray events =
        QByteArray("\x00\xC0\x13\x00\x90\x3C\x64", 7) + delta(ms * 960 / 1000) + QByteArray("\x80\x3C\x00", 3);
    return midi(events, 0);
}

// One short drum stroke, then quiet until `ms` milliseconds: each play is one stroke.
inline QByteArray stroke(int ms)
{
    const QByteArray events = QByteArray("\x00\x99\x25\x64", 4) + delta(48) + QByteArray("\x89\x25\x00", 3);
    return midi(events, ms * 960 / 1000 - 48);
}

// `notes` note-ons of one key at the very start, one track: each makes the synthesiser let go of
// every voice on that key.
inline QByteArray denseChord(int notes)
{
    QByteArray events("\x00\xC0\x13\x00\x90\x3C\x64", 7);
    for (int i = 1; i < notes; ++i)
        events.append("\x00\x3C\x64", 3); // running status
    return midi(events, 960);
}

inline QList<qint16> samples(const QByteArray& raw)
{
    QList<qint16> out(raw.size() / 2);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = qFromLittleEndian<qint16>(raw.constData() + 2 * i);
    return out;
}

inline int countLoud(const QList<qint16>& s, int level)
{
    int n = 0;
    for (qint16 v : s)
        n += std::abs(int(v)) >= level ? 1 : 0;
    return n;
}

// Bursts of sound separated by at least `gapSamples` quiet samples.
inline int bursts(const QList<qint16>& s, int level, int gapSamples)
{
    int count = 0;
    int quiet = gapSamples;
    for (qint16 v : s) {
        if (std::abs(int(v)) >= level) {
            if (quiet >= gapSamples)
                ++count;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return count;
}

} // namespace AudioBytes
