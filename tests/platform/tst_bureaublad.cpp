// The room the desktop offers, read from a real X server before the toolkit starts: the screen,
// less what the window manager keeps for panels, in the toolkit's units when Xft.dpi enlarges them.
// It changes properties of the root window, so it runs only on an X server of its own
// (REKENUIL_OWN_X=1, as ctest starts it under xvfb-run). How window images travel to the server is
// chosen before the toolkit starts too, and is tested everywhere.

#include "Bureaublad.h"
#include "Omgeving.h"
#include "Schaal.h"
#include "XcbAtoom.h"

#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <sstream>
#include <vector>

class TstBureaublad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void ruimte_data();
    void ruimte();
    void beeldoverdracht_data();
    void beeldoverdracht();
    void waylandDanX11_data();
    void waylandDanX11();

private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    QSize scherm_;
};

void TstBureaublad::initTestCase()
{
    if (qgetenv("REKENUIL_OWN_X") != "1")
        return; // ruimte skips itself
    c_ = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(c_));
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    root_ = s->root;
    scherm_ = QSize(s->width_in_pixels, s->height_in_pixels);
    qputenv("QT_QPA_PLATFORM", "xcb");
}

void TstBureaublad::cleanupTestCase()
{
    if (c_)
        xcb_disconnect(c_);
}

void TstBureaublad::ruimte_data()
{
    QTest::addColumn<int>("bureau");                 // _NET_CURRENT_DESKTOP, -1: not set
    QTest::addColumn<std::vector<uint32_t>>("werk"); // _NET_WORKAREA, four numbers per desktop
    QTest::addColumn<QByteArray>("bronnen");         // RESOURCE_MANAGER
    QTest::addColumn<QSize>("verwacht");             // relative to a 1920 x 1080 screen
    QTest::addColumn<double>("factor");
    using V = std::vector<uint32_t>;
    QTest::newRow("bare screen") << -1 << V{} << QByteArray() << QSize(1920, 1080) << 1.5;
    QTest::newRow("a panel at the top") << 0 << V{0, 32, 1920, 1048} << QByteArray() << QSize(1920, 1048) << 1.5;
    QTest::newRow("the current desktop's area")
        << 1 << V{0, 0, 1920, 1080, 0, 0, 1366, 768} << QByteArray() << QSize(1366, 768) << 1.0;
    QTest::newRow("an area beyond the screen is cut")
        << 0 << V{0, 0, 4000, 3000} << QByteArray() << QSize(1920, 1080) << 1.5;
    QTest::newRow("Xft.dpi 144: the toolkit's pixels")
        << -1 << V{} << QByteArray("Xft.antialias:\t1\nXft.dpi:\t144\n") << QSize(1280, 720) << 1.0;
    QTest::newRow("Xft.dpi 96") << -1 << V{} << QByteArray("Xft.dpi:\t96\n") << QSize(1920, 1080) << 1.5;
}

void TstBureaublad::ruimte()
{
    QFETCH(int, bureau);
    QFETCH(std::vector<uint32_t>, werk);
    QFETCH(QByteArray, bronnen);
    QFETCH(QSize, verwacht);
    QFETCH(double, factor);
    if (!c_)
        QSKIP("needs an X server of its own (REKENUIL_OWN_X=1)");
    QCOMPARE(scherm_, QSize(1920, 1080));
    const xcb_atom_t huidig = xcbAtoom(c_, "_NET_CURRENT_DESKTOP"), gebied = xcbAtoom(c_, "_NET_WORKAREA"),
                     rm = xcbAtoom(c_, "RESOURCE_MANAGER");
    xcb_delete_property(c_, root_, huidig);
    xcb_delete_property(c_, root_, gebied);
    xcb_delete_property(c_, root_, rm);
    if (bureau >= 0) {
        const uint32_t b = uint32_t(bureau);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, huidig, XCB_ATOM_CARDINAL, 32, 1, &b);
    }
    if (!werk.empty())
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, gebied, XCB_ATOM_CARDINAL, 32, uint32_t(werk.size()),
                            werk.data());
    if (!bronnen.isEmpty())
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, rm, XCB_ATOM_STRING, 8, uint32_t(bronnen.size()),
                            bronnen.constData());
    free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); // all of it reached the server

    const Bureaublad::Toestand t = Bureaublad::zoek();
    QVERIFY(t.bereikbaar);
    QCOMPARE(t.ruimte.value_or(QSize()), verwacht);
    QCOMPARE(Schaal::kies(*t.ruimte), factor);
}

// Over the connection unless the user chose: 0 keeps shared memory, any other value is the user's.
void TstBureaublad::beeldoverdracht_data()
{
    QTest::addColumn<QByteArray>("gezet"); // null: not set
    QTest::addColumn<QByteArray>("daarna");
    QTest::newRow("niet gezet") << QByteArray() << QByteArray("1");
    QTest::newRow("0: gedeeld geheugen") << QByteArray("0") << QByteArray();
    QTest::newRow("1") << QByteArray("1") << QByteArray("1");
    QTest::newRow("leeg") << QByteArray("") << QByteArray("");
}

void TstBureaublad::beeldoverdracht()
{
    QFETCH(QByteArray, gezet);
    QFETCH(QByteArray, daarna);
    Omgeving omgeving;
    omgeving.zet("QT_XCB_NO_MITSHM", gezet);
    Bureaublad::kiesBeeldoverdracht();
    QCOMPARE(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"), !daarna.isNull());
    QCOMPARE(qgetenv("QT_XCB_NO_MITSHM"), daarna.isNull() ? QByteArray() : daarna);
}

// Where Wayland is asked for first but answers nowhere, X11 behind it is taken, and the toolkit is
// sent straight to it.
void TstBureaublad::waylandDanX11_data()
{
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("sessie");
    QTest::newRow("wayland;xcb") << QByteArray("wayland;xcb") << QByteArray();
    QTest::newRow("WAYLAND_DISPLAY naming nothing") << QByteArray() << QByteArray();
    QTest::newRow("a Wayland session without a compositor") << QByteArray() << QByteArray("wayland");
}

void TstBureaublad::waylandDanX11()
{
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, sessie);
    if (!c_)
        QSKIP("needs an X server of its own (REKENUIL_OWN_X=1)");
    QTemporaryDir runtime; // no compositor in it
    Omgeving omgeving;
    omgeving.zet("QT_QPA_PLATFORM", qpa);
    omgeving.zet("XDG_SESSION_TYPE", sessie);
    omgeving.zet("WAYLAND_DISPLAY", "nergens");
    omgeving.zet("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    omgeving.zet("QT_SCALE_FACTOR", QByteArray());
    const Bureaublad::Toestand t = Bureaublad::zoek();
    QVERIFY(t.bereikbaar);
    QCOMPARE(t.platform, QStringLiteral("xcb"));
    QVERIFY(t.ruimte);
    std::ostringstream err;
    QCOMPARE(Bureaublad::bereidVoor(err), std::nullopt);
    QVERIFY(err.str().empty());
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));
    Bureaublad::naStart();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), qpa);
    QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !qpa.isNull());
}

QTEST_GUILESS_MAIN(TstBureaublad)
#include "tst_bureaublad.moc"
