// A scrolling title: the name the desktop shows changes, with the toolkit's own title as a
// fallback where there is no X server or no window yet. Under ctest it runs offscreen and once
// more on an X server of its own.
#include "VensterTitel.h"
#include "XcbAtoom.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {
bool opX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A property of the window as the X server holds it, read as UTF-8 text.
QString eigenschap(const QWidget& w, const char* naam)
{
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_atom_t atoom = xcbAtoom(c, naam);
    if (atoom == XCB_ATOM_NONE)
        return QStringLiteral("<geen atoom>");
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> waarde(
        xcb_get_property_reply(c, xcb_get_property(c, false, xcb_window_t(w.winId()), atoom, XCB_ATOM_ANY, 0, 1024),
                               nullptr),
        &std::free);
    if (!waarde || waarde->type == XCB_ATOM_NONE)
        return QStringLiteral("<geen>");
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(waarde.get())),
                             xcb_get_property_value_length(waarde.get()));
}
} // namespace

class TstVensterTitel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void voorHetVensterBestaat();
    void vensterOpHetScherm();
};

void TstVensterTitel::voorHetVensterBestaat()
{
    QWidget w;
    VensterTitel::zet(&w, QStringLiteral("  REKEN-UIL met ... ANNA"));
    QCOMPARE(w.windowTitle(), QStringLiteral("  REKEN-UIL met ... ANNA"));
}

void TstVensterTitel::vensterOpHetScherm()
{
    QWidget w;
    w.setWindowTitle(QStringLiteral("  REKEN-UIL met ... ZOË"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString verschoven = QStringLiteral(" REKEN-UIL met ... ZOË ");
    VensterTitel::zet(&w, verschoven);
    if (!opX11()) {
        QCOMPARE(w.windowTitle(), verschoven);
        return;
    }
    QCOMPARE(eigenschap(w, "_NET_WM_NAME"), verschoven);
    // The toolkit's title, and the old-style name written with it, keep what the window was given.
    QCOMPARE(w.windowTitle(), QStringLiteral("  REKEN-UIL met ... ZOË"));
    QVERIFY(eigenschap(w, "WM_NAME").startsWith(QStringLiteral("  REKEN-UIL met")));

    VensterTitel::zet(&w, QStringLiteral("EN VERDER"));
    QCOMPARE(eigenschap(w, "_NET_WM_NAME"), QStringLiteral("EN VERDER"));
}

QTEST_MAIN(TstVensterTitel)
#include "tst_venstertitel.moc"
