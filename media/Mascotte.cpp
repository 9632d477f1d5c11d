#include "Mascotte.h"

#include "AnimGif.h"
#include "FrameCycle.h"
#include "ProgramFolder.h"

#include <QTimer>

Mascotte::Mascotte(QLabel* element0, Dialogs& dialogs, QObject* parent)
    : QObject(parent), dialogs_(dialogs), images_(element0), timer_(new QTimer(this))
{
    timer_->setObjectName(QStringLiteral("tmrAnimGif"));
    connect(timer_, &QTimer::timeout, this, &Mascotte::tick);
}

void Mascotte::setup(const QString& fileName)
{
    txtAnimGif_ = ProgramFolder::beeld(fileName);
    timer_->stop();
    if (!LaadAnimGif(txtAnimGif_, images_, dialogs_))
        return;
    // The first frame shows at once, so that a still picture appears too; only an animation ticks.
    huidigFrame_ = 0;
    images_.setVisible(0, true);
    hervat();
}

void Mascotte::tick()
{
    const FrameStep step = FrameCycle::next(huidigFrame_, LaatsteFrame, images_.count());
    const BeeldRij::Bundel bundel(images_);
    for (int k = step.hideFirst; k <= step.hideLast; ++k)
        images_.setVisible(k, false);
    huidigFrame_ = step.show;
    images_.setVisible(huidigFrame_, true);
    setInterval(images_.tag(huidigFrame_).toInt());
}

void Mascotte::pauzeer() { timer_->stop(); }

void Mascotte::hervat()
{
    if (images_.count() > 1 && !timer_->isActive())
        setInterval(images_.tag(huidigFrame_).toInt());
}

void Mascotte::setInterval(int ms)
{
    if (ms <= 0) {
        timer_->stop();
        return;
    }
    timer_->setInterval(ms);
    if (!timer_->isActive())
        timer_->start();
}
