// The smallest Qt Widgets program that shows one window: the yardstick for the game's start-up.
// With --marquee its title scrolls as the game screen's does (one character every 600 ms, written
// the same way): what a scrolling title alone costs an idle program under the window manager.
// With --splash the window shows what the splash shows, three texts in bold Arial and the logo, the
// plain way: what the toolkit needs for those alone.
#include "Marquee.h"
#include "VensterTitel.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {
void zetTekst(QWidget* ouder, const QString& tekst, double punten, QRect plek)
{
    auto* label = new QLabel(tekst, ouder);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punten);
    f.setBold(true);
    label->setFont(f);
    label->setWordWrap(true);
    label->setGeometry(plek);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool splash = argc > 1 && std::strcmp(argv[1], "--splash") == 0;
    QWidget window;
    const QString titel = QStringLiteral("  REKEN-UIL met ... ANNA");
    window.setWindowTitle(titel);
    window.resize(514, 333);
    if (splash) {
        window.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        auto* logo = new QLabel(&window);
        logo->setScaledContents(true);
        logo->setPixmap(QPixmap(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/ui/klaver.png")));
        logo->setGeometry(24, 24, 217, 145);
        zetTekst(&window, QStringLiteral("Reken-uil"), 32.25, QRect(260, 24, 240, 60));
        zetTekst(&window, QStringLiteral("Versie 1.0"), 12, QRect(300, 150, 200, 24));
        zetTekst(&window,
                 QStringLiteral("KLIK IN HET VOLGENDE SCHERM IN HET MENU OP DE KNOP \"INFO KLAVER\" VOOR MEER UITLEG."),
                 9.75, QRect(64, 232, 337, 41));
    }
    window.show();
    Marquee marquee;
    QTimer tmrTitel;
    if (argc > 1 && std::strcmp(argv[1], "--marquee") == 0) {
        marquee.start(titel);
        QObject::connect(&tmrTitel, &QTimer::timeout, &window, [&] { VensterTitel::zet(&window, marquee.tick()); });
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
