#pragma once

#include "MediaPlayer.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <memory>

class AudioEngine;
class FluidTune;

// Plays MIDI tunes through the engine's mixer with a General MIDI soundfont, each tune in a
// synthesiser of its own (FluidTune) that the mixer never waits on. A missing tune, a
// file that is no sound MIDI file, a missing soundfont or a missing device all give silence:
// PlayState then stays 0 and nobody is told. A tune is opened on a worker thread (the synthesiser
// reads the soundfont, which can take seconds): meanwhile PlayState reads Opening, and the tune
// starts by itself once it is open, unless it was stopped or another file was named.
// The player holds the device while a tune plays or opens. When the device closes after the music
// stopped, the synthesiser and its soundfont go with it; Play opens the tune again.
class SdlMediaPlayer final : public MediaPlayer {
public:
    // The soundfonts to try, best first: the first one that is there is used.
    explicit SdlMediaPlayer(AudioEngine& engine, const QStringList& soundFonts = defaultSoundFonts());
    ~SdlMediaPlayer() override;

    void setFileName(const QString& path) override;
    QString fileName() const override { return fileName_; }
    void setPlayCount(int count) override { playCount_ = count; }
    int playCount() const override { return playCount_; }
    int playState() const override;
    void play() override;
    void stop() override;

    // Whether a tune is being opened on the worker thread right now.
    bool isOpening() const { return opening_; }
    // Whether a tune is loaded in the synthesiser (playing or kept for a while after Stop).
    bool isLoaded() const { return tune_ || spare_; }
    // The soundfont in use; empty when none of the candidates is there.
    QString soundFont() const { return soundFont_; }

    static QStringList defaultSoundFonts();
    // Whether the bytes hold a MIDI header and tracks whose lengths fit the file. Only such a
    // file reaches the synthesiser, which may hang on a broken one.
    static bool isMidi(const QByteArray& bytes);

private:
    struct Postbus;
    void open();
    void opened(quint64 generation, std::shared_ptr<FluidTune> tune);
    void start();
    void ended();
    void unhook();
    void unloadTunes();
    // Holds the device while a tune plays or a worker opens one, and lets it go otherwise.
    void settle();

    AudioEngine& engine_;
    QString soundFont_;
    QString fileName_;
    int playCount_ = 20;
    bool started_ = false;
    bool wantPlay_ = false; // Play was asked for while the tune is still opening
    bool opening_ = false;
    bool holding_ = false;
    int workersBusy_ = 0;    // opens under way, stale ones included: the device stays open for them
    quint64 generation_ = 0; // a new file name makes an open still under way stale
    std::shared_ptr<FluidTune> tune_;
    std::shared_ptr<FluidTune> spare_;
    std::shared_ptr<Postbus> postbus_;
    QObject context_; // receives the opened tunes on the user-interface thread
};
