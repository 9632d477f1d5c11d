#pragma once

#include <QList>
#include <QObject>
#include <QRect>

class QLabel;
class QPainter;
class QWidget;
class Spel;

// How the child chooses a waiting mark: a left press on it, or by keyboard a ring that Tab and the
// arrow keys walk over the waiting marks and Space or Enter chooses. The ring lies round the mark's
// (transparent) label and its frame, so the mark itself stays whole; the screen paints it.
class MarkeringKeuze : public QObject {
    Q_OBJECT
public:
    MarkeringKeuze(QWidget* scherm, const QList<QLabel*>& markeringen, const Spel& spel);

    // The place with the ring, -1 for none.
    int ring() const { return ring_; }
    // The ring to the next (1) or previous (-1) waiting mark; the keys come back to the marks, also
    // from the settings panel.
    void stap(int richting);
    // The arrow keys walk the ring, Space and Enter choose its mark. Returns whether the key was one of these.
    bool toets(int key);
    // No ring: a new sum, or a mark was chosen.
    void wis();
    void teken(QPainter& p) const;

Q_SIGNALS:
    void gekozen(int plaats);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zetRing(int plaats);
    // Where the ring of mark i lies on the screen that paints it.
    QRect plek(int i) const;

    QWidget* scherm_;
    QList<QLabel*> markeringen_;
    const Spel& spel_;
    int ring_ = -1;
};
