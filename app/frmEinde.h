#pragma once

#include "Kaartscherm.h"

class QLabel;
class QTimer;

// The farewell screen: thanks the child by name and ends the program 3500 ms after it loads. It
// fills the window as the game screen did.
class frmEinde : public Kaartscherm {
    Q_OBJECT
public:
    // `naam` is the name to thank, as the thank-you line and the title show it.
    explicit frmEinde(const QString& naam = QStringLiteral("vriendje"), QWidget* parent = nullptr);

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
    const QString naam_;
    QLabel* lblNaam_;
    QWidget* kaart_;
    QTimer* timer_;
    bool geladen_ = false;
};
