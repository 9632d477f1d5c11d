#pragma once

#include "Opslag.h"

#include <QString>

// Removes every row of one child from this computer's store, on a write connection of its own, so
// that nothing of the child is left in the file or its journal. A file that is damaged or not ours
// is left as it is (putting it aside is the writer's), and so is one of a newer program.
class Wisser {
public:
    struct Uitkomst {
        bool gewist = false; // every row is gone, from the journal too
        QString melding;     // one Dutch line: why not, or not completely; empty when it was
    };
    static Uitkomst wis(const QString& pad, const QString& speler, int wachtMs = Opslag::wachtMs);
};
