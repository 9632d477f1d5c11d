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
    muziek_.SpeelStartMuziek();
    muziek_.MuziekAanUit();
    muziek_.MuziekAanUit();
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
