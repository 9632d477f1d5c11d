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
// sums made to measure, the choice to have the game read aloud, and a close button. Hidden until
// shown; closing it without another number of digits hides it and leaves the game as it was.
class Instellingen : public QObject {
    Q_OBJECT
public:
    // `eigen` is the screen's own number (1, 2 or 3): its option starts picked. `opMaat`, `voorlezen`:
    // what the child chose before.
    Instellingen(QWidget* scherm, int eigen, bool opMaat = false, bool voorlezen = false);

    QGroupBox* fraInstellen;
    QLabel* Label2;
    QList<QRadioButton*> optAantalCijfers;
    QCheckBox* chkOpMaat;
    QCheckBox* chkVoorlezen;
    QPushButton* cmdSluiten;

    // Shows the panel above the digit panel, with the keyboard on the picked option. Opened by keys
    // (`reden` a shortcut), the option shows its focus mark at once.
    void toon(QWidget* cijferPaneel, Qt::FocusReason reden = Qt::OtherFocusReason);
    // What "Sluiten" and Enter do: `sluiten` when another number of digits is picked, else the
    // panel hides and says `gesloten`.
    void sluit();
    // Reading aloud greys out, with the reason as its tool tip, when `waaromNiet` says why it cannot.
    void zetVoorlezenMogelijk(const QString& waaromNiet);

Q_SIGNALS:
    void gekozen(int nummer); // an option was picked: 1, 2 or 3
    void opMaatGekozen(bool aan);
    void voorlezenGekozen(bool aan);
    void sluiten();  // closed with another number of digits: a fresh screen of it is wanted
    void gesloten(); // closed and hidden; the game goes on

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const int eigen_;
    int gekozen_;
    QCheckBox* vinkje(const QString& naam, const QString& tekst, int y, bool aan);
};
