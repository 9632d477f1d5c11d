#include "frmMuziek.h"

#include "MediaPlayer.h"

frmMuziek::frmMuziek(MediaPlayer& player, RandomSource& random, QObject* parent)
    : QObject(parent), player_(player), muziek_(player, random)
{
    setObjectName(QStringLiteral("frmMuziek"));
    load();
}

frmMuziek::~frmMuziek()
{
    unload();
}

void frmMuziek::load()
{
    loaded_ = true;
    // A fresh host remembers no tune yet.
    muziek_.txtMuziek = Muziek::beginStuk;
    muziek_.txtMuziek2 = Muziek::beginStuk;
    muziek_.SpeelStartMuziek();
    muziek_.MuziekAanUit();
    muziek_.MuziekAanUit();
}

Muziek& frmMuziek::muziek()
{
    if (!loaded_)
        load();
    return muziek_;
}

void frmMuziek::unload()
{
    if (!loaded_)
        return;
    loaded_ = false;
    // Not only a playing tune: one that is still opening would otherwise start by itself later,
    // during the farewell.
    if (player_.playState() != MediaPlayer::Stopped)
        player_.stop();
}
