#pragma once

#include "Kaartscherm.h"

// A screen that stands in for a hidden game screen (the score board, the info screen), on a card in
// the middle of the window. It holds
// the number of the game screen to return to and asks for it back through `terug`; whoever
// opened it shows that game screen and discards this one.
class ZijScherm : public Kaartscherm {
    Q_OBJECT
public:
    ZijScherm(const QString& naam, const QColor& achtergrond, QWidget* parent = nullptr);

    int txtKeuze = 0; // the game screen to return to: 1, 2 or 3

public Q_SLOTS:
    // The close button's handler.
    void sluit();

Q_SIGNALS:
    void terug(int nummer);

protected:
    // A close from the desktop (Alt+F4, the task bar) does what the close button does.
    void closeEvent(QCloseEvent* event) override;

private:
    bool teruggevraagd_ = false;
};
