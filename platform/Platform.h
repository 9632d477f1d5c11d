#pragma once

class CursorCage;
class Dialogs;
class LinkOpener;
class MediaPlayer;
class RandomSource;
class SoundPlayer;
class Voortgang;

// The desktop services a screen needs, handed in by whoever creates it (the program or a test).
struct Platform {
    Dialogs& dialogs;
    RandomSource& random;
    SoundPlayer& sound;
    MediaPlayer& media;
    CursorCage& cage;
    LinkOpener& links;
    Voortgang& voortgang;
};
