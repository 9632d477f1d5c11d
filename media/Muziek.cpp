#include "Muziek.h"

#include "MediaPlayer.h"
#include "ProgramFolder.h"
#include "RandomSource.h"


#include <algorithm>

namespace {
const char* const startStuk = "cooleys.mid";
const char* const stukken[Muziek::aantalStukken] = {
    "wilucome.mid", "ballet.mid", "highreel.mid", "furelise2.mid", "duits.mid", "singingrain.mid", "pipeswed.mid",
};
} // namespace

Muziek::Muziek(MediaPlayer& player, RandomSource& random) : player_(player), random_(random) {}

QString Muziek::stukPad(const QString& file)
{
    return ProgramFolder::tuneFile(file);
}

QString Muziek::stukBestand(int n)
{
    return n >= 1 && n <= aantalStukken ? QString::fromLatin1(stukken[n - 1]) : QString();
}

void Muziek::SpeelStartMuziek()
{
    // The play count stays as it is: the player plays every file 20 times unless told otherwise.
    player_.setFileName(stukPad(QString::fromLatin1(startStuk)));
    player_.play();
}

void Muziek::MuziekAanUit()
{
    if (player_.playState() == MediaPlayer::Playing)
        player_.stop();
    else if (player_.playState() == MediaPlayer::Stopped)
        player_.play();
    // Any other state (still opening, paused): leave the player alone.
}

void Muziek::WisselMuziek()
{
    player_.stop();
    player_.setFileName(stukPad(stukBestand(txtMuziek)));
    player_.setPlayCount(keerSpelen);
    player_.play();
}

void Muziek::KiesAndereMuziek()
{
    txtMuziek2 = txtMuziek;
    // A source that keeps repeating one number must not hang the click: after many draws the
    // next tune in order is taken.
    for (int draw = 0;; ++draw) {
        if (draw == maxTrekkingen) {
            txtMuziek = txtMuziek2 % aantalStukken + 1;
            break;
        }
        txtMuziek = std::clamp(int(random_.next() * aantalStukken) + 1, 1, aantalStukken);
        if (txtMuziek != txtMuziek2)
            break;
    }
    WisselMuziek();
}
