/*
 * Sets the toolkit's transient parent and, for a window already shown on X11, replaces or removes
 * the window manager's hint as well.
 */
#include "VensterStapel.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

void VensterStapel::houdBoven(QWindow* venster, QWindow* onder)
{
    if (!venster)
        return;
    venster->setTransientParent(onder);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !venster->handle() || !venster->isVisible())
        return;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t eigen = xcb_window_t(venster->winId());
    // winId() would create a native window where there is none, so a parent without a handle
    // counts as no parent.
    if (onder && onder->handle()) {
        const xcb_window_t ouder = xcb_window_t(onder->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, eigen, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ouder);
    } else {
        xcb_delete_property(c, eigen, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(c);
    venster->raise();
}
