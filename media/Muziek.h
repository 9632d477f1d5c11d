#pragma once

#include <QString>

class MediaPlayer;
class RandomSource;

// The background music: the start tune at start-up, the on/off toggle and the switch to another
// of the seven tunes. Whether music is on is the player's own play state, kept nowhere else.
class Muziek {
public:
    static constexpr int aantalStukken = 7;
    static constexpr int keerSpelen = 20;
    static constexpr int maxTrekkingen = 1000;
    static constexpr int beginStuk = 7; // what both tune numbers hold before the first switch

    Muziek(MediaPlayer& player, RandomSource& random);

    void SpeelStartMuziek();
    void MuziekAanUit();
    void WisselMuziek();
    // The switch picture: draws a tune other than the one chosen last and plays it.
    void KiesAndereMuziek();

    // The tune's full path: Geluid under the current directory when it is there, else beside the program.
    static QString stukPad(const QString& file);
    // File of tune n (1..7); the start tune has no number.
    static QString stukBestand(int n);

    int txtMuziek = beginStuk;  // the tune chosen last
    int txtMuziek2 = beginStuk; // the one before it

private:
    MediaPlayer& player_;
    RandomSource& random_;
};
