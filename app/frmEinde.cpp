#include "frmEinde.h"

#include "Opmaak.h"
#include "ProgramFolder.h"
#include "ScherpBeeld.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

frmEinde::frmEinde(const QString& naam, QWidget* parent)
    : Kaartscherm(QStringLiteral("frmEinde"), Kleur::lichtgrijs, parent), naam_(naam)
{
    const QFont letter = arial(15.75);
    QLabel* beeld = Bouw::beeld(vlak(), QStringLiteral("imgGalgje"), 1920, 0, 8895, 6615);
    // The picture's lower strip runs on below it, so that all five lines stand on it; it takes the
    // strip's colour once the picture is there.
    kaart_ = Bouw::maak<QWidget>(vlak(), QStringLiteral("kaart"));
    kaart_->hide();
    Bouw::vak(vlak(), QStringLiteral("Label2"), QStringLiteral("Bedankt,"), 3960, 6120, 1455, 495, letter,
              Kleur::marine, Qt::AlignLeft | Qt::AlignTop);
    lblNaam_ = Bouw::vak(vlak(), QStringLiteral("lblNaam"), naam_, 5400, 6120, 1455, 495, letter, Kleur::donkerrood,
                         Qt::AlignLeft | Qt::AlignTop);
    lblNaam_->setTextFormat(Qt::PlainText);
    // The name may be longer than its box: it runs on to the right rather than being cut.
    lblNaam_->setMinimumWidth(lblNaam_->width());
    // One phrase a line. Runs of blanks that push the next phrase onto a new line hold for one
    // font's widths only; line breaks hold for any.
    QLabel* zinnen =
        Bouw::vak(vlak(), QStringLiteral("Label1"),
                  QStringLiteral("Vond je het de moeite waard ?\nFijn zo !\nBedankt voor je moeite en ...\n"
                                 "tot een volgende keer !"),
                  3960, 6600, 4815, 1455, letter, Kleur::marine, Qt::AlignLeft | Qt::AlignTop);
    // Nothing lies below: the last line's low letters get the pixel they need.
    zinnen->resize(zinnen->width(), std::max(zinnen->height(), zinnen->sizeHint().height()));
    const int marge = Twips::toPx(180);
    kaart_->setGeometry(beeld->x(), beeld->geometry().bottom() + 1, beeld->width(),
                        zinnen->geometry().bottom() + marge - beeld->geometry().bottom());

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(3500);
    connect(timer_, &QTimer::timeout, this, &frmEinde::Timer1_Timer);
}

void frmEinde::showEvent(QShowEvent* event)
{
    Form_Load();
    Kaartscherm::showEvent(event);
}

void frmEinde::Form_Load()
{
    if (geladen_)
        return;
    geladen_ = true;
    setWindowTitle(QStringLiteral("  DE REKEN-UIL met ... ") + naam_);
    lblNaam_->adjustSize();
    // Without its picture the screen still thanks the child and still ends the program.
    const QPixmap beeld = ScherpBeeld::laad(ProgramFolder::beeld(QStringLiteral("uil02.gif")));
    findChild<QLabel*>(QStringLiteral("imgGalgje"))->setPixmap(beeld);
    if (!beeld.isNull()) {
        const QImage strook = beeld.toImage();
        zetAchtergrond(kaart_, strook.pixelColor(0, strook.height() - 1));
        kaart_->show();
    }
    timer_->start();
}

void frmEinde::Timer1_Timer()
{
    timer_->stop();
    Q_EMIT klaar();
}

void frmEinde::closeEvent(QCloseEvent* event)
{
    // Closed by the desktop before its time: the program ends now instead of 3500 ms later.
    if (event->spontaneous())
        Q_EMIT klaar();
    Kaartscherm::closeEvent(event);
}
