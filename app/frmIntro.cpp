#include "frmIntro.h"

#include "Opmaak.h"
#include "Twips.h"

#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {
QLabel* label(QWidget* ouder, const char* naam, const QString& tekst, const QFont& font, const QColor& kleur)
{
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(QLatin1String(naam));
    l->setFont(font);
    zetKleur(l, kleur);
    return l;
}

// A label sized to its text, its left edge at (x, y) twips.
void plaats(QLabel* l, int x, int y)
{
    l->adjustSize();
    l->move(Twips::toPx(x), Twips::toPx(y));
}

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
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Kleur::lichtgrijs);
    setPalette(p);

    auto* rand = new QFrame(this);
    rand->setObjectName(QStringLiteral("rand"));
    rand->setFrameStyle(QFrame::Panel | QFrame::Raised);
    rand->setLineWidth(2);
    rand->setGeometry(rect());

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("FrameIntro"));
    frame->setGeometry(Twips::rect(240, 120, 7200, 4650));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);

    auto* titel = label(frame, "Label1", QStringLiteral("Reken-uil"), arial(32.25), Kleur::rood);
    plaats(titel, 3600, 240);

    auto* logo = new QLabel(frame);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setGeometry(Twips::rect(120, 240, 3255, 2175));
    logo->setScaledContents(true);
    // The first picture decoded costs more than the whole rest of the splash: it comes in right
    // after the splash is on screen.
    QTimer::singleShot(0, logo, [logo] { logo->setPixmap(QPixmap(QStringLiteral(":/ui/klaver.png"))); });

    auto* versie = label(frame, "lblVersion", QStringLiteral("Versie 1.0"), arial(12), Kleur::blauw);
    plaats(versie, 4560, 2160);

    auto* uitleg = label(frame, "lblIntro3",
                         QStringLiteral("KLIK IN HET VOLGENDE SCHERM IN HET MENU OP DE KNOP \"INFO KLAVER\" "
                                        "VOOR MEER UITLEG."),
                         arial(9.75), Kleur::blauw);
    uitleg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    uitleg->setWordWrap(true);
    uitleg->setGeometry(Twips::rect(960, 3480, 5055, 615));

    auto* dank = label(frame, "lblDank", dankregel(), arial(9.75), Kleur::rood);
    dank->setGeometry(Twips::rect(600, 4200, 6135, 375));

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
