#pragma once

#include <QString>

// One result of the score file and one row of the score board. An empty result (no name, all zero)
// stands for a position the file does not fill.
struct Resultaat {
    QString naam;
    int sommen = 0;
    int cijfers = 0;
    int punten = 0;

    friend bool operator==(const Resultaat&, const Resultaat&) = default;
};
