#pragma once

#include "Kaartscherm.h"

class QLabel;
class QTimer;

// The farewell screen: thanks the child by name and ends the program 3500 ms after it loads. It
// fills the window as the game screen did.
class frmEinde : public Kaartscherm {
    Q_OBJECT
public:
    explicit frmEinde(QWidget* parent = nullptr);

    QLabel* lblNaam; // the name to thank, set by the opener before the screen is shown
    QTimer* Timer1() const { return timer_; }

public Q_SLOTS:
    void Form_Load();
    void Timer1_Timer();

Q_SIGNALS:
    // The program is to end now.
    void klaar();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTimer* timer_;
    bool geladen_ = false;
};
