#pragma once

#include "Muziek.h"

#include <QObject>

class MediaPlayer;
class RandomSource;

// The music host: never shown, it lives for the whole run and holds the tune numbers. Making it
// is its load, which starts the start tune, once; unloading it (or destroying it) stops the tune,
// also one that is still being opened.
class frmMuziek : public QObject {
    Q_OBJECT
public:
    frmMuziek(MediaPlayer& player, RandomSource& random, QObject* parent = nullptr);
    ~frmMuziek() override;

    Muziek& muziek() { return muziek_; }
    void unload();

private:
    void load();

    MediaPlayer& player_;
    Muziek muziek_;
    bool loaded_ = false;
};
