#pragma once

#include "BeeldRij.h"
#include "Toneel.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Dialogs;
class LaterBeelden;
class QLabel;
class QTimer;

// The animated mascot beside the sum: its frames read from a GIF, the stage at the place of the
// screen's `imgAnimGif(0)` that shows them, and the timer that shows one frame after the other,
// each for its own display time.
class Mascotte : public QObject {
    Q_OBJECT
public:
    // `element0` is the hidden label the screen laid out where the mascot stands.
    Mascotte(QLabel* element0, Dialogs& dialogs, QObject* parent);
    ~Mascotte() override;

    // Reads Beeld/<fileName> beside the program, shows the first frame and, when there are more,
    // starts the timer. When the file cannot be used the loader has told the user and the mascot
    // stays away. `ratio`: the device pixel ratio the frames are for; 0: the screen's.
    void setup(const QString& fileName, qreal ratio = 0);

    QTimer* tmrAnimGif() const { return timer_; }
    int HuidigFrame() const { return huidigFrame_; }
    QString txtAnimGif() const { return txtAnimGif_; }
    const BeeldRij& beelden() const { return beelden_; }
    // Null when element 0 had no screen to stand on.
    Toneel* toneel() const { return toneel_.data(); }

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
    QPointer<QLabel> element0_;
    QPointer<Toneel> toneel_;
    BeeldRij beelden_;
    std::unique_ptr<LaterBeelden> later_;
    QTimer* timer_;
    int huidigFrame_ = 0;
    QString txtAnimGif_ = QStringLiteral("Text1");
};
