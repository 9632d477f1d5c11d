#pragma once

#include <QWidget>

class QTimer;
class Schermen;

// The splash screen. Three seconds after it is shown it starts the music, asks the child's
// name, opens the four-digit game screen and closes itself.
class frmIntro : public QWidget {
    Q_OBJECT
public:
    explicit frmIntro(Schermen& schermen, QWidget* parent = nullptr);
    QTimer* Timer1() const { return timer_; }

public Q_SLOTS:
    void Timer1_Timer();

private:
    Schermen& schermen_;
    QTimer* timer_;
    bool begonnen_ = false;
};
