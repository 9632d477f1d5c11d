#pragma once

#include <QString>

// Answers the figures of a view leave out, and the one line that says so: out of range (skipped), or
// dated after today by a clock that was ahead (counted in "alles" only: their real day is unknown).
struct Buiten {
    int overgeslagen = 0;
    int vooruit = 0;
    // Empty when there is nothing to say; `klas`: read from the class database.
    QString zin(bool klas) const;
};
