#include "frmIntro.h"

#include "Opmaak.h"
#include "ScherpBeeld.h"
#include "Twips.h"

#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <future>
#include <memory>

namespace {
QString dankregel()
{
    QFile f(QStringLiteral(":/data/Dank.txt"));
    if (f.open(QIODevice::ReadOnly))
        return QString::fromUtf8(f.readAll()).trimmed();
    return QStringLiteral("Met dank aan : ");
}
} // namespace

frmIntro::frmIntro(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmIntro"));
    // A fixed border without title or buttons, and no place in the task bar.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(Twips::size(7710, 4995));
    zetAchtergrond(this, Kleur::lichtgrijs);

    auto* rand = new QFrame(this);
    rand->setObjectName(QStringLiteral("rand"));
    rand->setFrameStyle(QFrame::Panel | QFrame::Raised);
    rand->setLineWidth(2);
    rand->setGeometry(rect());

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("FrameIntro"));
    frame->setGeometry(Twips::rect(240, 120, 7200, 4650));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Bouw::tekst(frame, QStringLiteral("Label1"), QStringLiteral("Reken-uil"), 3600, 240, arial(32.25), Kleur::rood);

    QLabel* logo = Bouw::beeld(frame, QStringLiteral("imgLogo"), 120, 240, 3255, 2175);
    // Decoding the logo costs about as much as building the rest of the splash: it is decoded on a
    // second thread meanwhile, and set when the splash is shown, before its first paint.
    const qreal ratio = qGuiApp->devicePixelRatio();
    auto beeld = std::make_shared<std::future<QPixmap>>(std::async(
        std::launch::async, [ratio] { return ScherpBeeld::laad(QStringLiteral(":/ui/klaver.png"), ratio); }));
    QTimer::singleShot(0, logo, [logo, beeld] { logo->setPixmap(beeld->get()); });

    Bouw::tekst(frame, QStringLiteral("lblVersion"), QStringLiteral("Versie " REKENUIL_VERSION), 4560, 2160, arial(12), Kleur::blauw);
    QLabel* uitleg = Bouw::vak(frame, QStringLiteral("lblIntro3"),
                               QStringLiteral("KLIK IN HET VOLGENDE SCHERM IN HET MENU OP DE KNOP \"INFO KLAVER\" "
                                              "VOOR MEER UITLEG."),
                               960, 3480, 5055, 615, arial(9.75), Kleur::blauw);
    uitleg->setWordWrap(true);
    Bouw::vak(frame, QStringLiteral("lblDank"), dankregel(), 600, 4200, 6135, 375, arial(9.75), Kleur::rood,
              Qt::AlignLeft | Qt::AlignVCenter);

    if (QScreen* scherm = QGuiApplication::primaryScreen()) {
        QRect r = geometry();
        r.moveCenter(scherm->availableGeometry().center());
        move(r.topLeft());
    }

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(3000);
    connect(timer_, &QTimer::timeout, this, &frmIntro::Timer1_Timer);
    timer_->start();
}

void frmIntro::Timer1_Timer()
{
    // Ticks that come while the prompt is open must not start the sequence again.
    if (begonnen_)
        return;
    begonnen_ = true;
    timer_->stop();
    Q_EMIT startVolgorde();
}
