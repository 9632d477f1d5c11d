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

    // A name without what would break it over lines or turn it round in a label or a table: each run of
    // control characters and line or paragraph separators inside it becomes one space, those at its
    // ends go, and direction overrides go. Blanks the child typed stay as they are.
    static QString schoon(const QString& getypt);

private:
    QString naam_ = QStringLiteral("IEMAND");
    std::shared_ptr<Leerling> leerling_ = std::make_shared<Leerling>();
};
