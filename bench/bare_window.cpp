// The smallest Qt Widgets program that shows one window: the yardstick for the game's start-up.
// With --marquee its title scrolls as the game screen's does (one character every 600 ms, written
// the same way): what a scrolling title alone costs an idle program under the window manager.
#include "Marquee.h"
#include "VensterTitel.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(514, 333);
    const QString titel = QStringLiteral("  REKEN-UIL met ... ANNA");
    window.setWindowTitle(titel);
    window.show();
    Marquee marquee;
    QTimer tmrTitel;
    if (argc > 1 && std::strcmp(argv[1], "--marquee") == 0) {
        marquee.start(titel);
        QObject::connect(&tmrTitel, &QTimer::timeout, &window,
                         [&] { VensterTitel::zet(&window, marquee.tick()); });
        tmrTitel.start(600);
    }
    // Report when the window is on screen, then leave, so the whole run can be timed.
    QTimer::singleShot(0, &app, [] {
        std::puts("shown");
        std::fflush(stdout);
    });
    if (qEnvironmentVariableIsSet("BARE_WINDOW_QUIT"))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
