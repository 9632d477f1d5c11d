#pragma once

#include <QString>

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

private:
    QString naam_ = QStringLiteral("IEMAND");
};
