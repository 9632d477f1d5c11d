#pragma once

#include "MediaPlayer.h"
#include "SoundPlayer.h"

#include <QStringList>

#include <iosfwd>
#include <memory>

class AudioBackend;

// The sound effects and the music on one audio device that is set up only when first needed (or
// when warmUp() is called), so opening the device costs the start of the program nothing. The
// players come from the sound module, loaded then too. When it cannot be loaded, one line says so
// and the players stay silent: the game goes on without sound.
class DeferredAudio final : public SoundPlayer, public MediaPlayer {
public:
    // The module is looked for in ProgramFolder::moduleFolders(); a failure is told on stderr.
    DeferredAudio();
    // The module is looked for in `folders`, in order; the first folder that holds it is the one
    // used. A failure is told on `err`.
    DeferredAudio(const QStringList& folders, std::ostream& err);
    ~DeferredAudio() override;

    // The file the module lies in, in each of the folders.
    static const char* const moduleName;
    // How the line that tells the sound is off begins, after "rekenuil: ".
    static const char* const silentNote;

    void warmUp();
    // Whether sound was needed and the module could not be loaded: the players are silent.
    bool stil() const { return stil_; }

    void playSync(const QByteArray& wav) override;
    void prepare() override;
    void setFileName(const QString& path) override;
    QString fileName() const override;
    void setPlayCount(int count) override;
    int playCount() const override;
    int playState() const override;
    void play() override;
    void stop() override;

private:
    AudioBackend& backend() const;
    QStringList folders_;
    std::ostream& err_;
    mutable std::unique_ptr<AudioBackend> backend_;
    mutable bool stil_ = false;
};
