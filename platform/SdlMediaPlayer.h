#pragma once

#include "MediaPlayer.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

class AudioEngine;

// Plays MIDI tunes through the engine's mixer with a General MIDI soundfont. A missing tune, a
// file that is no sound MIDI file, a missing soundfont or a missing device all give silence:
// PlayState then stays 0 and nobody is told.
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

    // The soundfont in use; empty when none of the candidates is there.
    QString soundFont() const { return soundFont_; }

    static QStringList defaultSoundFonts();
    // Whether the bytes hold a MIDI header and tracks whose lengths fit the file. Only such a
    // file reaches the synthesiser, which may hang on a broken one.
    static bool isMidi(const QByteArray& bytes);

private:
    struct Tune;
    bool load();

    AudioEngine& engine_;
    QString soundFont_;
    QString fileName_;
    int playCount_ = 20;
    bool started_ = false;
    std::unique_ptr<Tune> tune_;
    std::unique_ptr<Tune> spare_;
};
