// The scale the program is drawn at, chosen from the room the screen offers, and the check for a
// desktop before the toolkit starts.

#include "Bureaublad.h"
#include "Omgeving.h"
#include "Schaal.h"

#include <QTest>

#include <sstream>

// Tests of Schaal and Bureaublad, both of which work largely through environment variables. Each
// row sets the variables it depends on through an Omgeving object, so the outcome does not hang on
// the desktop the tests are run from.
class TstSchaal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kies_data();
    void kies();
    void pasToe_data();
    void pasToe();
    void platform_data();
    void platform();
    void geenBeeldscherm_data();
    void geenBeeldscherm();
};

// The expected factors are multiples of 0.25, rounded down to what fits. The rows of 790 and 789
// pixels high fix one limit exactly: a single pixel less brings 1.25 down to 1.0. That is also why
// 1366x768 stays at 1.0 in spite of its width.
void TstSchaal::kies_data()
{
    QTest::addColumn<QSize>("ruimte");
    QTest::addColumn<double>("factor");
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.5;
    QTest::newRow("1920x1080 less a panel") << QSize(1920, 1040) << 1.5;
    QTest::newRow("1366x768") << QSize(1366, 768) << 1.0;
    QTest::newRow("1280x1024") << QSize(1280, 1024) << 1.5;
    QTest::newRow("1600x900") << QSize(1600, 900) << 1.25;
    QTest::newRow("2560x1440") << QSize(2560, 1440) << 2.25;
    QTest::newRow("3840x2160") << QSize(3840, 2160) << 3.5;
    QTest::newRow("portrait 1080x1920: the width binds") << QSize(1080, 1920) << 1.25;
    QTest::newRow("1.25 just fits") << QSize(1000, 790) << 1.25;
    QTest::newRow("one pixel short of 1.25") << QSize(1000, 789) << 1.0;
    QTest::newRow("smaller than the layout: never below 1") << QSize(640, 480) << 1.0;
}

void TstSchaal::kies()
{
    QFETCH(QSize, ruimte);
    QFETCH(double, factor);
    QCOMPARE(Schaal::kies(ruimte), factor);
}

void TstSchaal::pasToe_data()
{
    QTest::addColumn<QByteArray>("gebruiker"); // QT_SCALE_FACTOR as the user set it
    QTest::addColumn<QByteArray>("scherm");    // QT_SCREEN_SCALE_FACTORS
    QTest::addColumn<QSize>("ruimte");         // empty: not known
    QTest::addColumn<double>("gekozen");       // 0: none chosen
    QTest::addColumn<QByteArray>("voorQt");    // QT_SCALE_FACTOR as the toolkit sees it
    QTest::newRow("large screen") << QByteArray() << QByteArray() << QSize(1920, 1080) << 1.5 << QByteArray("1.5");
    // A factor of 1.0 is a choice made, unlike the 0.0 of the rows below, yet nothing is put in
    // the environment for it.
    QTest::newRow("own size: left unset") << QByteArray() << QByteArray() << QSize(1366, 768) << 1.0 << QByteArray();
    QTest::newRow("user's factor kept") << QByteArray("2") << QByteArray() << QSize(1920, 1080) << 0.0
                                        << QByteArray("2");
    // The user's 1 must count as set. Taken for "no factor", it would be replaced by the 3.5 that
    // a screen of this size gets.
    QTest::newRow("user's factor 1 kept")
        << QByteArray("1") << QByteArray() << QSize(3840, 2160) << 0.0 << QByteArray("1");
    // Qt multiplies the screen factors by QT_SCALE_FACTOR, so a factor of our own on top would
    // enlarge the program twice.
    QTest::newRow("user's screen factors")
        << QByteArray() << QByteArray("2") << QSize(3840, 2160) << 0.0 << QByteArray();
    QTest::newRow("room not known") << QByteArray() << QByteArray() << QSize() << 0.0 << QByteArray();
}

void TstSchaal::pasToe()
{
    QFETCH(QByteArray, gebruiker);
    QFETCH(QByteArray, scherm);
    QFETCH(QSize, ruimte);
    QFETCH(double, gekozen);
    QFETCH(QByteArray, voorQt);
    Omgeving omgeving;
    omgeving.zet("QT_SCALE_FACTOR", gebruiker);
    omgeving.zet("QT_SCREEN_SCALE_FACTORS", scherm);
    // A default QSize is -1 by -1 and so not valid, which turns the "room not known" row into an
    // empty optional.
    const auto factor = Schaal::pasToe(ruimte.isValid() ? std::optional(ruimte) : std::nullopt);
    // 0.0 can stand for "none chosen" because a chosen factor is at least 1.
    QCOMPARE(factor.value_or(0.0), gekozen);
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), voorQt);
    // Once the toolkit has it, programs started later do not inherit a factor of ours; the user's stays.
    Schaal::naStart();
    // In the "large screen" row the 1.5 seen above must be gone now, while a "2" from the user is
    // still there.
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), gebruiker.isNull() ? QByteArray() : gebruiker);
}

// The order of precedence: QT_QPA_PLATFORM when set, then a Wayland session, then X11. From
// QT_QPA_PLATFORM only the name counts, up to the first ";" of a list or the ":" before options.
void TstSchaal::platform_data()
{
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("sessie");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QString>("verwacht");
    QTest::newRow("nothing set: X11") << QByteArray() << QByteArray() << QByteArray() << "xcb";
    QTest::newRow("offscreen") << QByteArray("offscreen") << QByteArray() << QByteArray() << "offscreen";
    QTest::newRow("first of a list") << QByteArray("wayland;xcb") << QByteArray() << QByteArray() << "wayland";
    QTest::newRow("with options") << QByteArray("xcb:nograb") << QByteArray() << QByteArray() << "xcb";
    QTest::newRow("Wayland session") << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << "wayland";
    QTest::newRow("Wayland session without its socket")
        << QByteArray() << QByteArray("wayland") << QByteArray() << "xcb";
    // WAYLAND_DISPLAY alone is not enough. Wayland is chosen only when the session type says so as
    // well, as this row and the one before it show from both sides.
    QTest::newRow("X11 session") << QByteArray() << QByteArray("x11") << QByteArray("wayland-0") << "xcb";
    QTest::newRow("asked for X11 in a Wayland session")
        << QByteArray("xcb") << QByteArray("wayland") << QByteArray("wayland-0") << "xcb";
}

void TstSchaal::platform()
{
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, sessie);
    QFETCH(QByteArray, wayland);
    QFETCH(QString, verwacht);
    Omgeving omgeving;
    omgeving.zet("QT_QPA_PLATFORM", qpa);
    omgeving.zet("XDG_SESSION_TYPE", sessie);
    omgeving.zet("WAYLAND_DISPLAY", wayland);
    QCOMPARE(Bureaublad::platform(), verwacht);
}

void TstSchaal::geenBeeldscherm_data()
{
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<bool>("bereikbaar");
    // The text that the message must name, with quotes around a display that was given. It is not
    // looked at when the desktop can be reached.
    QTest::addColumn<QString>("genoemd");
    QTest::newRow("no DISPLAY") << QByteArray("xcb") << QByteArray() << false << "DISPLAY";
    QTest::newRow("a display nobody serves") << QByteArray("xcb") << QByteArray(":4711") << false << "\":4711\"";
    QTest::newRow("not a display name") << QByteArray("xcb") << QByteArray("nergens") << false << "\"nergens\"";
    QTest::newRow("offscreen needs none") << QByteArray("offscreen") << QByteArray() << true << "";
}

void TstSchaal::geenBeeldscherm()
{
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, display);
    QFETCH(bool, bereikbaar);
    QFETCH(QString, genoemd);
    Omgeving omgeving;
    omgeving.zet("QT_QPA_PLATFORM", qpa);
    omgeving.zet("DISPLAY", display);
    // Starts without a factor, so that the last check of this test can tell whether bereidVoor()
    // left one behind.
    omgeving.zet("QT_SCALE_FACTOR", QByteArray());
    const Bureaublad::Toestand t = Bureaublad::zoek();
    QCOMPARE(t.bereikbaar, bereikbaar);
    if (!bereikbaar) {
        const QString regel = Bureaublad::melding(t);
        QVERIFY2(regel.contains("grafisch bureaublad") && regel.contains(genoemd), qPrintable(regel));
        // The message has to stay on one line, also with the display's name filled in.
        QVERIFY(!regel.contains('\n'));
    }
    std::ostringstream err;
    // An empty optional means that the program can go on; 1 means that it cannot, and only then is
    // something written to the stream.
    QCOMPARE(Bureaublad::bereidVoor(err), bereikbaar ? std::nullopt : std::optional(1));
    QCOMPARE(err.str().empty(), bereikbaar);
    QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
}

// Runs on a QCoreApplication. A GUI application would itself need a display before the rows
// without one could be tried.
QTEST_GUILESS_MAIN(TstSchaal)
#include "tst_schaal.moc"
