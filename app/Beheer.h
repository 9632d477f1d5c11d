#pragma once

#include <QString>

// What a school decides for its computers: whether the parents' view may be opened from a game,
// whether `rekenuil --voortgang` asks the adults' question, and how many months the record is kept.
// Read in one place at the start, so that the program's settings can take it over whole.
struct Beheer {
    bool voortgang = true; // [beheer] voortgang=uit: Ctrl+Shift+V does nothing
    bool poort = true;     // [beheer] poort=uit: --voortgang opens without the question
    int bewaren = 0;       // [voortgang] bewaren=N: months; 0 keeps everything
    QString melding;       // one line when a value could not be used

    // From the settings file at `bestand` (KlasInstelling::bestand() in the program).
    static Beheer lees(const QString& bestand);
};
