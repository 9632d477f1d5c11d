#pragma once

#include "CursorCage.h"
#include "MediaPlayer.h"
#include "SoundPlayer.h"

// Stand-ins used where no real device is wanted: they keep their state but make no sound and
// hold no pointer.
class SilentSoundPlayer final : public SoundPlayer {
public:
    void playSync(const QByteArray&) override {}
};

class SilentMediaPlayer final : public MediaPlayer {
public:
    void setFileName(const QString& path) override { file_ = path; state_ = Stopped; }
    QString fileName() const override { return file_; }
    void setPlayCount(int count) override { count_ = count; }
    int playCount() const override { return count_; }
    int playState() const override { return state_; }
    void play() override { state_ = Playing; }
    void stop() override { state_ = Stopped; }

private:
    QString file_;
    int count_ = 20;
    int state_ = Stopped;
};

class NoCursorCage final : public CursorCage {
public:
    void confine(QWidget*) override { confined_ = true; }
    void release() override { confined_ = false; }
    bool isConfined() const override { return confined_; }

private:
    bool confined_ = false;
};
