#include "frmEinde.h"

#include "Opmaak.h"
#include "ProgramFolder.h"
#include "ScherpBeeld.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

frmEinde::frmEinde(QWidget* parent) : Kaartscherm(QStringLiteral("frmEinde"), Kleur::lichtgrijs, parent)
{
    const QFont letter = arial(15.75);
    Bouw::beeld(vlak(), QStringLiteral("imgGalgje"), 1920, 0, 8895, 6615);
    Bouw::vak(vlak(), QStringLiteral("Label2"), QStringLiteral("Bedankt,"), 3960, 6120, 1455, 495, letter,
              Kleur::marine, Qt::AlignLeft | Qt::AlignTop);
    lblNaam = Bouw::vak(vlak(), QStringLiteral("lblNaam"), QStringLiteral("vriendje"), 5400, 6120, 1455, 495, letter,
                        Kleur::donkerrood, Qt::AlignLeft | Qt::AlignTop);
    lblNaam->setTextFormat(Qt::PlainText);
    // The name may be longer than its box: it runs on to the right rather than being cut.
    lblNaam->setMinimumWidth(lblNaam->width());
    // One phrase a line. Runs of blanks that push the next phrase onto a new line hold for one
    // font's widths only; line breaks hold for any.
    QLabel* zinnen =
        Bouw::vak(vlak(), QStringLiteral("Label1"),
                  QStringLiteral("Vond je het de moeite waard ?\nFijn zo !\nBedankt voor je moeite en ...\n"
                                 "tot een volgende keer !"),
                  3960, 6600, 4815, 1455, letter, Kleur::marine, Qt::AlignLeft | Qt::AlignTop);
    // Nothing lies below: the last line's low letters get the pixel they need.
    zinnen->resize(zinnen->width(), std::max(zinnen->height(), zinnen->sizeHint().height()));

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
    setWindowTitle(QStringLiteral("  DE REKEN-UIL met ... ") + lblNaam->text());
    lblNaam->adjustSize();
    // Without its picture the screen still thanks the child and still ends the program.
    findChild<QLabel*>(QStringLiteral("imgGalgje"))
        ->setPixmap(ScherpBeeld::laad(ProgramFolder::beeld(QStringLiteral("uil02.gif"))));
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
