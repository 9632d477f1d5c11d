/*
 * Titles a window by writing _NET_WM_NAME as UTF-8 straight to the X server, and goes through
 * setWindowTitle where there is no X11 connection, no created top-level window or no atom. On the
 * direct path QWidget::windowTitle() keeps its earlier value.
 */
#include "VensterTitel.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {
struct Atomen {
    xcb_atom_t naam = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
};

xcb_atom_t atoom(xcb_connection_t* c, const char* naam)
{
    // Waits for the server's answer; the reply is malloc'ed and ours to free, and null on an
    // error.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> a(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(qstrlen(naam)), naam), nullptr), &std::free);
    return a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Asked once per connection, on the first title change.
const Atomen& atomen(xcb_connection_t* c)
{
    static xcb_connection_t* voor = nullptr;
    static Atomen a;
    if (voor != c) {
        voor = c;
        a = Atomen{atoom(c, "_NET_WM_NAME"), atoom(c, "UTF8_STRING")};
    }
    return a;
}
} // namespace

void VensterTitel::zet(QWidget* venster, const QString& titel)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    // winId() would create a native window that does not exist yet, hence the check on
    // WA_WState_Created.
    if (!c || !venster->isWindow() || !venster->testAttribute(Qt::WA_WState_Created)) {
        venster->setWindowTitle(titel);
        return;
    }
    const Atomen& a = atomen(c);
    if (a.naam == XCB_ATOM_NONE || a.utf8 == XCB_ATOM_NONE) {
        venster->setWindowTitle(titel);
        return;
    }
    const QByteArray tekst = titel.toUtf8();
    // The 8 is bits per item, so the length counts bytes: "é" counts as 2.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(venster->winId()), a.naam, a.utf8, 8,
                        uint32_t(tekst.size()), tekst.constData());
    xcb_flush(c);
}
