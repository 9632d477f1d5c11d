#pragma once

#include "Leerling.h"

#include <QString>

#include <memory>

// The player as the game knows it: the name typed at the start, in upper case, and IEMAND when the
// child typed none. The game screens show it; the farewell thanks the child by it.
class Speler {
public:
    Speler() = default;
    explicit Speler(const QString& getypt);

    // As the game screens show it.
    const QString& tekst() const { return naam_; }
    // As the farewell thanks the child: a child who gave no name is " vriendje".
    QString bedankt() const;
    // The child's practice, the same for every game screen the child opens; a screen keeps it as long
    // as it lives.
    const std::shared_ptr<Leerling>& leerling() const { return leerling_; }

    // A name as it may enter the program, from the prompt, the class list or the command line: each run
    // of control characters and line or paragraph separators inside it becomes one space, those at its
    // ends go, invisible format characters go (zero-width spaces, direction overrides...), the letters
    // are composed (NFC), and it is cut to the prompt's length, Dialogs::maxNaam. Blanks the child typed
    // stay as they are.
    static QString schoon(const QString& getypt);

private:
    QString naam_ = QStringLiteral("IEMAND");
    std::shared_ptr<Leerling> leerling_ = std::make_shared<Leerling>();
};
