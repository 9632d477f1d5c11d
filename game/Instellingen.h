#pragma once

#include <QList>
#include <QObject>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// The settings panel over the digit panel: three options for the number of digits, the choice of
// sums made to measure, and a close button. Hidden until shown; nothing hides it again.
class Instellingen : public QObject {
    Q_OBJECT
public:
    // `eigen` is the screen's own number (1, 2 or 3): its option starts picked. `opMaat`: the child
    // chose sums made to measure before.
    Instellingen(QWidget* scherm, int eigen, bool opMaat = false);

    QGroupBox* fraInstellen;
    QLabel* Label2;
    QList<QRadioButton*> optAantalCijfers;
    QCheckBox* chkOpMaat;
    QPushButton* cmdSluiten;

    // Shows the panel above the digit panel, with the keyboard on the picked option. Opened by keys
    // (`reden` a shortcut), the option shows its focus mark at once.
    void toon(QWidget* cijferPaneel, Qt::FocusReason reden = Qt::OtherFocusReason);

Q_SIGNALS:
    void gekozen(int nummer); // an option was picked: 1, 2 or 3
    void opMaatGekozen(bool aan);
    void sluiten();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
