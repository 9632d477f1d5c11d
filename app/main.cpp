#include "AudioEngine.h"
#include "ClockRandom.h"
#include "DesktopCursorCage.h"
#include "DesktopLinks.h"
#include "QtDialogs.h"
#include "Schermen.h"
#include "SdlMediaPlayer.h"
#include "SdlSoundPlayer.h"
#include "frmIntro.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    // Only the digit panel needs a native window of its own (the pointer is confined to it);
    // without this, Qt would give every sibling widget one too.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Reken-uil"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ui/rekenuil.svg")));

    AudioEngine audio;
    SdlSoundPlayer sound(audio);
    SdlMediaPlayer media(audio);
    QtDialogs dialogs;
    ClockRandom random;
    DesktopCursorCage cage;
    DesktopLinks links;
    const Platform platform{dialogs, random, sound, media, cage, links};

    Schermen schermen(platform);
    auto* intro = new frmIntro(schermen);
    intro->setAttribute(Qt::WA_DeleteOnClose);
    intro->show();
    const int code = app.exec();
    cage.release();
    return code;
}
