#include "ClockRandom.h"
#include "DeferredAudio.h"
#include "DesktopCursorCage.h"
#include "DesktopLinks.h"
#include "QtDialogs.h"
#include "Schermen.h"
#include "frmIntro.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char** argv)
{
    // Only the digit panel needs a native window of its own (the pointer is confined to it);
    // without this, Qt would give every sibling widget one too.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Reken-uil"));
    DeferredAudio audio;
    QtDialogs dialogs;
    ClockRandom random;
    DesktopCursorCage cage;
    DesktopLinks links;
    const Platform platform{dialogs, random, audio, audio, cage, links};

    Schermen schermen(platform);
    auto* intro = new frmIntro(schermen);
    intro->setAttribute(Qt::WA_DeleteOnClose);
    intro->show();
    // While the splash is on screen: the icon for the later windows, and the audio device, well
    // before the music starts. Neither is needed to show the splash.
    QTimer::singleShot(300, &app, [&audio] {
        QIcon icoon;
        for (int maat : {16, 32, 48, 64, 128, 256})
            icoon.addFile(QStringLiteral(":/ui/rekenuil-%1.png").arg(maat));
        QApplication::setWindowIcon(icoon);
        audio.warmUp();
    });
    const int code = app.exec();
    cage.release();
    return code;
}
