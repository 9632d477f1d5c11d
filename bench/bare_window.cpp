// The smallest Qt Widgets program that shows one window: the yardstick for the game's start-up.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(514, 333);
    window.setWindowTitle(QStringLiteral("bare"));
    window.show();
    // Report when the window is on screen, then leave, so the whole run can be timed.
    QTimer::singleShot(0, &app, [] {
        std::puts("shown");
        std::fflush(stdout);
    });
    if (qEnvironmentVariableIsSet("BARE_WINDOW_QUIT"))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
