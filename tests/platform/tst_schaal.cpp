// The scale the program is drawn at, chosen from the room the screen offers, and the check for a
// desktop before the toolkit starts: which window systems the toolkit would try, and which one works.

#include "Bureaublad.h"
#include "Omgeving.h"
#include "Schaal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A socket that takes connections, as a compositor's does; nothing more is said on it.
class Luisteraar {
public:
    bool luister(const QString& pad)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un adres{};
        adres.sun_family = AF_UNIX;
        const QByteArray p = pad.toUtf8();
        if (fd_ < 0 || p.size() >= qsizetype(sizeof adres.sun_path))
            return false;
        std::copy(p.begin(), p.end(), adres.sun_path);
        return ::bind(fd_, reinterpret_cast<const sockaddr*>(&adres), sizeof adres) == 0 && ::listen(fd_, 4) == 0;
    }
    ~Luisteraar()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    int fd_ = -1;
};
} // namespace

class TstSchaal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kies_data();
    void kies();
    void pasToe_data();
    void pasToe();
    void platforms_data();
    void platforms();
    void plugin_data();
    void plugin();
    void compositor_data();
    void compositor();
    void geenBeeldscherm_data();
    void geenBeeldscherm();
};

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
    QTest::newRow("own size: left unset") << QByteArray() << QByteArray() << QSize(1366, 768) << 1.0 << QByteArray();
    QTest::newRow("user's factor kept") << QByteArray("2") << QByteArray() << QSize(1920, 1080) << 0.0
                                        << QByteArray("2");
    QTest::newRow("user's factor 1 kept")
        << QByteArray("1") << QByteArray() << QSize(3840, 2160) << 0.0 << QByteArray("1");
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
    const auto factor = Schaal::pasToe(ruimte.isValid() ? std::optional(ruimte) : std::nullopt);
    QCOMPARE(factor.value_or(0.0), gekozen);
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), voorQt);
    // Once the toolkit has it, programs started later do not inherit a factor of ours; the user's stays.
    Schaal::naStart();
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), gebruiker.isNull() ? QByteArray() : gebruiker);
}

void TstSchaal::platforms_data()
{
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("sessie");
    QTest::addColumn<QByteArray>("wayland"); // WAYLAND_DISPLAY; null: not set
    QTest::addColumn<QStringList>("verwacht");
    const QStringList x11{"xcb"}, eerstWayland{"wayland", "xcb"};
    QTest::newRow("nothing set: X11") << QByteArray() << QByteArray() << QByteArray() << x11;
    QTest::newRow("offscreen") << QByteArray("offscreen") << QByteArray() << QByteArray() << QStringList{"offscreen"};
    QTest::newRow("a list") << QByteArray("wayland;xcb") << QByteArray() << QByteArray() << eerstWayland;
    QTest::newRow("empty entries") << QByteArray(";xcb;;") << QByteArray() << QByteArray() << x11;
    QTest::newRow("with options") << QByteArray("xcb:nograb") << QByteArray() << QByteArray()
                                  << QStringList{"xcb:nograb"};
    QTest::newRow("Wayland session") << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0")
                                     << eerstWayland;
    // The toolkit tries Wayland on the session's word alone, or on WAYLAND_DISPLAY's alone.
    QTest::newRow("Wayland session without its socket")
        << QByteArray() << QByteArray("wayland") << QByteArray() << eerstWayland;
    QTest::newRow("X11 session with WAYLAND_DISPLAY")
        << QByteArray() << QByteArray("x11") << QByteArray("wayland-0") << eerstWayland;
    QTest::newRow("WAYLAND_DISPLAY set but empty") << QByteArray() << QByteArray() << QByteArray("") << eerstWayland;
    QTest::newRow("asked for X11 in a Wayland session")
        << QByteArray("xcb") << QByteArray("wayland") << QByteArray("wayland-0") << x11;
}

void TstSchaal::platforms()
{
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, sessie);
    QFETCH(QByteArray, wayland);
    QFETCH(QStringList, verwacht);
    Omgeving omgeving;
    omgeving.zet("QT_QPA_PLATFORM", qpa);
    omgeving.zet("XDG_SESSION_TYPE", sessie);
    omgeving.zet("WAYLAND_DISPLAY", wayland);
    QCOMPARE(Bureaublad::platforms(), verwacht);
}

void TstSchaal::plugin_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<bool>("aanwezig");
    QTest::newRow("xcb") << "xcb" << true;
    QTest::newRow("offscreen") << "offscreen" << true;
    QTest::newRow("in capitals") << "OffScreen" << true;
    QTest::newRow("unknown") << "nergens" << false;
    QTest::newRow("empty") << "" << false;
}

void TstSchaal::plugin()
{
    QFETCH(QString, naam);
    QFETCH(bool, aanwezig);
    QCOMPARE(Bureaublad::heeftPlugin(naam), aanwezig);
    // A folder of its own in front of the toolkit's does not hide the toolkit's plugins.
    QTemporaryDir eigen;
    Omgeving omgeving;
    omgeving.zet("QT_QPA_PLATFORM_PLUGIN_PATH", eigen.path().toUtf8());
    QFile nep(eigen.filePath(QStringLiteral("libqnergens.so")));
    QVERIFY(nep.open(QIODevice::WriteOnly));
    nep.write("geen plugin");
    nep.close();
    QCOMPARE(Bureaublad::heeftPlugin(naam), aanwezig);
}

// A compositor is a socket in XDG_RUNTIME_DIR named by WAYLAND_DISPLAY (wayland-0 when unset), or a
// path; WAYLAND_SOCKET hands over a connection that is already made.
void TstSchaal::compositor_data()
{
    QTest::addColumn<QByteArray>("wayland"); // WAYLAND_DISPLAY, null: not set; "@": the socket's full path
    QTest::addColumn<QString>("luistert");   // the socket that accepts, in the runtime folder; empty: none
    QTest::addColumn<bool>("socket");        // WAYLAND_SOCKET set
    QTest::addColumn<bool>("antwoordt");
    QTest::newRow("named, listening") << QByteArray("wayland-7") << "wayland-7" << false << true;
    QTest::newRow("named, nobody there") << QByteArray("wayland-7") << "" << false << false;
    QTest::newRow("another name") << QByteArray("wayland-8") << "wayland-7" << false << false;
    QTest::newRow("unset: wayland-0") << QByteArray() << "wayland-0" << false << true;
    QTest::newRow("unset, nobody there") << QByteArray() << "" << false << false;
    QTest::newRow("a full path") << QByteArray("@") << "wayland-7" << false << true;
    QTest::newRow("a connection handed over") << QByteArray() << "" << true << true;
}

void TstSchaal::compositor()
{
    QFETCH(QByteArray, wayland);
    QFETCH(QString, luistert);
    QFETCH(bool, socket);
    QFETCH(bool, antwoordt);
    QTemporaryDir runtime;
    Luisteraar compositor;
    if (!luistert.isEmpty())
        QVERIFY(compositor.luister(runtime.filePath(luistert)));
    Omgeving omgeving;
    omgeving.zet("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    omgeving.zet("WAYLAND_DISPLAY", wayland == "@" ? runtime.filePath(luistert).toUtf8() : wayland);
    omgeving.zet("WAYLAND_SOCKET", socket ? QByteArray("3") : QByteArray());
    QCOMPARE(Bureaublad::compositorAntwoordt(), antwoordt);
    QCOMPARE(qEnvironmentVariableIsSet("WAYLAND_SOCKET"), socket); // left for the toolkit
}

// Without a window system that works: one line that says why for each one tried, and status 1. A
// list goes on to the first one that works, and the toolkit is pointed at it while it starts.
void TstSchaal::geenBeeldscherm_data()
{
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland"); // WAYLAND_DISPLAY, null: not set
    QTest::addColumn<QString>("platform");   // the one chosen; empty: none works
    QTest::addColumn<QStringList>("genoemd");
    QTest::newRow("no DISPLAY") << QByteArray("xcb") << QByteArray() << QByteArray() << "" << QStringList{"DISPLAY"};
    QTest::newRow("a display nobody serves")
        << QByteArray("xcb") << QByteArray(":4711") << QByteArray() << "" << QStringList{"\":4711\""};
    QTest::newRow("not a display name") << QByteArray("xcb") << QByteArray("nergens") << QByteArray() << ""
                                        << QStringList{"\"nergens\""};
    QTest::newRow("a display name with an escape sequence")
        << QByteArray("xcb") << QByteArray("\x1b[2J") << QByteArray() << "" << QStringList{"\"\\x1b[2J\""};
    QTest::newRow("offscreen needs none")
        << QByteArray("offscreen") << QByteArray() << QByteArray() << "offscreen" << QStringList{};
    QTest::newRow("Wayland") << QByteArray("wayland") << QByteArray() << QByteArray("nergens") << ""
                             << QStringList{"Wayland"};
    QTest::newRow("Wayland, then X11") << QByteArray("wayland;xcb") << QByteArray() << QByteArray("nergens") << ""
                                       << QStringList{"Wayland", "DISPLAY is leeg"};
    QTest::newRow("WAYLAND_DISPLAY naming nothing")
        << QByteArray() << QByteArray() << QByteArray("nergens") << "" << QStringList{"Wayland", "DISPLAY is leeg"};
    QTest::newRow("a window system the toolkit lacks")
        << QByteArray("nergens") << QByteArray() << QByteArray() << "" << QStringList{"\"nergens\"", "QT_QPA_PLATFORM"};
    QTest::newRow("on to one that works") << QByteArray("nergens;wayland;offscreen:x=1") << QByteArray()
                                          << QByteArray("nergens") << "offscreen:x=1" << QStringList{};
}

void TstSchaal::geenBeeldscherm()
{
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QString, platform);
    QFETCH(QStringList, genoemd);
    QTemporaryDir runtime; // no compositor in it
    Omgeving omgeving;
    omgeving.zet("QT_QPA_PLATFORM", qpa);
    omgeving.zet("DISPLAY", display);
    omgeving.zet("WAYLAND_DISPLAY", wayland);
    omgeving.zet("XDG_SESSION_TYPE", QByteArray());
    omgeving.zet("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    omgeving.zet("QT_SCALE_FACTOR", QByteArray());
    const Bureaublad::Toestand t = Bureaublad::zoek();
    QCOMPARE(t.bereikbaar, !platform.isEmpty());
    QCOMPARE(t.platform, platform);
    if (!t.bereikbaar) {
        const QString regel = Bureaublad::melding(t);
        QVERIFY2(regel.startsWith("rekenuil: Reken-uil heeft een grafisch bureaublad nodig, maar "), qPrintable(regel));
        for (const QString& deel : genoemd)
            QVERIFY2(regel.contains(deel), qPrintable(regel));
        // Whether the toolkit can do Wayland here or not, the line says which of the two is wrong.
        if (genoemd.contains("Wayland"))
            QVERIFY2(
                regel.contains(Bureaublad::heeftPlugin("wayland") ? "\"nergens\" (WAYLAND_DISPLAY)" : "qt6-wayland"),
                qPrintable(regel));
        QVERIFY(!regel.contains('\n') && !regel.contains('\x1b'));
    }
    std::ostringstream err;
    QCOMPARE(Bureaublad::bereidVoor(err), t.bereikbaar ? std::nullopt : std::optional(1));
    QCOMPARE(err.str().empty(), t.bereikbaar);
    QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    // The toolkit starts on the one chosen, without trying the others; later programs get the user's.
    if (t.bereikbaar)
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platform.toUtf8());
    Bureaublad::naStart();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), qpa);
}

QTEST_GUILESS_MAIN(TstSchaal)
#include "tst_schaal.moc"
