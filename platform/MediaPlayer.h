#pragma once

#include <QString>

// A background-music player: a file is played PlayCount times in a row.
class MediaPlayer {
public:
    enum State { Stopped = 0, Paused = 1, Playing = 2, Opening = 3 };

    virtual ~MediaPlayer() = default;
    virtual void setFileName(const QString& path) = 0;
    virtual QString fileName() const = 0;
    virtual void setPlayCount(int count) = 0;
    virtual int playCount() const = 0;
    virtual int playState() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};
