#include "Mascotte.h"

#include "AnimGif.h"
#include "FrameCycle.h"
#include "LaterBeelden.h"
#include "ProgramFolder.h"
#include "Toneel.h"

#include <QLabel>
#include <QTimer>

Mascotte::Mascotte(QLabel* element0, Dialogs& dialogs, QObject* parent)
    : QObject(parent), dialogs_(dialogs), element0_(element0), timer_(new QTimer(this))
{
    timer_->setObjectName(QStringLiteral("tmrAnimGif"));
    connect(timer_, &QTimer::timeout, this, &Mascotte::tick);
    element0->hide();
    if (QWidget* scherm = element0->parentWidget()) {
        toneel_ = new Toneel(scherm);
        toneel_->setGeometry(element0->geometry());
        // Where the screen put element 0 among its other controls.
        toneel_->stackUnder(element0);
        toneel_->show();
    }
}

Mascotte::~Mascotte() = default;

void Mascotte::setup(const QString& fileName, qreal ratio)
{
    txtAnimGif_ = ProgramFolder::beeld(fileName);
    timer_->stop();
    if (toneel_)
        toneel_->toon(QImage());
    QWidget* scherm = element0_ ? element0_->parentWidget() : nullptr;
    if (!LaadAnimGif(txtAnimGif_, beelden_, dialogs_, scherm, ratio, &later_)) {
        beelden_.clear(); // the frames before a failure are no mascot to show
        return;
    }
    // The first frame shows at once, so that a still picture appears too; only an animation ticks.
    huidigFrame_ = 0;
    if (toneel_)
        toneel_->toon(beelden_.at(0).plaatje);
    hervat();
}

void Mascotte::tick()
{
    if (beelden_.isEmpty())
        return;
    huidigFrame_ = FrameCycle::next(huidigFrame_, LaatsteFrame, int(beelden_.size()));
    if (later_ && !later_->vul(beelden_, huidigFrame_)) {
        // Neither the larger frames nor the file's own, which the load only cut apart, can be shown.
        beelden_.clear();
        later_.reset();
        timer_->stop();
        if (toneel_)
            toneel_->toon(QImage());
        return;
    }
    if (later_ && later_->klaar())
        later_.reset();
    const Beeld& beeld = beelden_.at(huidigFrame_);
    if (toneel_)
        toneel_->toon(beeld.plaatje);
    setInterval(beeld.duurMs);
}

void Mascotte::pauzeer()
{
    timer_->stop();
}

void Mascotte::hervat()
{
    if (beelden_.size() > 1 && !timer_->isActive())
        setInterval(beelden_.at(huidigFrame_).duurMs);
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
