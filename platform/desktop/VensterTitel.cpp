/*
 * Sends a title change to the X server itself where it can, on the connection Qt already holds. In
 * zet each check that fails (no application, no X11, no connection, no created top-level window,
 * no atom) leads to setWindowTitle; what remains is a single property request with atoms cached
 * per connection.
 */
#include "VensterTitel.h"

#include "XcbAtoom.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace {
struct Atomen {
    xcb_atom_t naam = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
};

// Asked once per connection, on the first title change.
const Atomen& atomen(xcb_connection_t* c)
{
    static xcb_connection_t* voor = nullptr;
    static Atomen a;
    if (voor != c) {
        voor = c;
        a = Atomen{xcbAtoom(c, "_NET_WM_NAME"), xcbAtoom(c, "UTF8_STRING")};
    }
    return a;
}
} // namespace

void VensterTitel::zet(QWidget* venster, const QString& titel)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    // The created state is tested before winId() is reached, because winId() would itself create
    // the native window.
    const Atomen* a = c && venster->isWindow() && venster->testAttribute(Qt::WA_WState_Created) ? &atomen(c) : nullptr;
    if (!a || a->naam == XCB_ATOM_NONE || a->utf8 == XCB_ATOM_NONE) {
        venster->setWindowTitle(titel);
        return;
    }
    const QByteArray tekst = titel.toUtf8();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(venster->winId()), a->naam, a->utf8, 8,
                        uint32_t(tekst.size()), tekst.constData());
    // xcb only buffers the request; the flush sends it now.
    xcb_flush(c);
}
