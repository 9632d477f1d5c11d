#pragma once

#include "Bewaartermijn.h"

#include <QString>
#include <QStringList>

// What the class database's owner does from the command line, so that a teacher never writes SQL:
// remove what is older than the school keeps, or every row of one child. Each in one transaction.
class KlasBeheer {
public:
    // What went, as on this computer; `detail` holds the server's own words, for stderr.
    struct Uitkomst : Bewaartermijn::Uitkomst {
        QString melding; // one Dutch line when it failed
    };

    // Removes answers, sums and sessions older than `grensMs` (ms since 1970).
    static Uitkomst ruimOp(const QString& verbinding, qint64 grensMs);
    // The names on the server that `naam` names, matched as the class list and the prompt match a
    // name: whatever the case, the accents and the blanks. `u` says why none could be read.
    static QStringList namen(const QString& verbinding, const QString& naam, Uitkomst* u);
    // Removes every row of the children named exactly `namen`.
    static Uitkomst wis(const QString& verbinding, const QStringList& namen);
};
