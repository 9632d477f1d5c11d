#pragma once

#include <QWidget>

class QTimer;

// The splash screen. Three seconds after it is shown it asks once for the start sequence:
// the music, the child's name, the four-digit game screen; then it is closed.
class frmIntro : public QWidget {
    Q_OBJECT
public:
    explicit frmIntro(QWidget* parent = nullptr);
    QTimer* Timer1() const { return timer_; }

public Q_SLOTS:
    void Timer1_Timer();

Q_SIGNALS:
    void startVolgorde();

private:
    QTimer* timer_;
    bool begonnen_ = false;
};
