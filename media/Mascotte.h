#pragma once

#include "BeeldRij.h"

#include <QObject>
#include <QString>

class Dialogs;
class QLabel;
class QTimer;

// The animated mascot beside the sum: its frames split from a GIF into the image array, and the
// timer that shows one frame after the other, each for its own display time.
class Mascotte : public QObject {
    Q_OBJECT
public:
    Mascotte(QLabel* element0, Dialogs& dialogs, QObject* parent);

    // Splits Beeld/<fileName> beside the program into the array, shows the first frame and, when
    // there are more, starts the timer. When the file cannot be used the loader has told the user
    // and the mascot stays hidden.
    void setup(const QString& fileName);

    QTimer* tmrAnimGif() const { return timer_; }
    int HuidigFrame() const { return huidigFrame_; }
    QString txtAnimGif() const { return txtAnimGif_; }
    BeeldRij& images() { return images_; }

    // While the mascot cannot be seen (its screen hidden or minimised) the timer rests; it goes on
    // with the frame it stopped at, for that frame's whole time.
    void pauzeer();
    void hervat();

public Q_SLOTS:
    void tick();

private:
    // A display time of 0 or less, which the loader never gives, stops the timer.
    void setInterval(int ms);

    Dialogs& dialogs_;
    BeeldRij images_;
    QTimer* timer_;
    int huidigFrame_ = 0;
    QString txtAnimGif_ = QStringLiteral("Text1");
};
