#pragma once

class CursorCage;
class Dialogs;
class LinkOpener;
class MediaPlayer;
class RandomSource;
class SoundPlayer;
class Spraak;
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
    // Reading aloud; none where nothing can be read aloud.
    Spraak* spraak = nullptr;
};
