/*
 * Grabs the pointer for a widget and retries on a timer until the server agrees. confine() ends
 * any earlier hold, starts watching the widget and opens a round of attempts, each made by
 * probeer(). area_ is the widget to be held and gegrepen_ tells whether the grab is held now.
 * Hiding the widget clears only gegrepen_, so showing it opens a new round, while release() clears
 * both.
 */
#include "X11CursorCage.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {
xcb_connection_t* verbinding()
{
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

constexpr uint16_t muisGebeurtenissen = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                        XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                                        XCB_EVENT_MASK_LEAVE_WINDOW;
} // namespace

X11CursorCage::X11CursorCage(QObject* parent) : QObject(parent)
{
    pogingen_.setInterval(PogingInterval);
    connect(&pogingen_, &QTimer::timeout, this, &X11CursorCage::probeer);
    if (qApp)
        connect(qApp, &QCoreApplication::aboutToQuit, this, &X11CursorCage::release);
}

X11CursorCage::~X11CursorCage()
{
    release();
}

bool X11CursorCage::beschikbaar()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && verbinding();
}

void X11CursorCage::confine(QWidget* area)
{
    // Ends the hold on an earlier area first, so a null area simply leaves the cage open.
    release();
    if (!area || !verbinding())
        return;
    area_ = area;
    weg_ = connect(area, &QObject::destroyed, this, &X11CursorCage::release);
    area->installEventFilter(this);
    // The server confines to a window: the area gets its own native window.
    area->winId();
    begin();
}

void X11CursorCage::release()
{
    pogingen_.stop();
    disconnect(weg_);
    // When the area's destroyed signal leads here, the QPointer is already null and the dying
    // widget is left alone.
    if (area_)
        area_->removeEventFilter(this);
    area_ = nullptr;
    laatLos();
}

void X11CursorCage::begin()
{
    pogingenOver_ = MaxPogingen;
    probeer();
}

void X11CursorCage::probeer()
{
    xcb_connection_t* c = verbinding();
    if (!area_ || !c || gegrepen_ || !area_->isVisible() || pogingenOver_ <= 0) {
        pogingen_.stop();
        return;
    }
    // The first attempt comes at once and the other 49 at ticks of 20 ms, so a round gives up
    // after about 980 ms.
    --pogingenOver_;
    const auto venster = xcb_window_t(area_->winId());
    const auto cookie = xcb_grab_pointer(c, true, venster, muisGebeurtenissen, XCB_GRAB_MODE_ASYNC,
                                         XCB_GRAB_MODE_ASYNC, venster, XCB_NONE, XCB_CURRENT_TIME);
    // Waiting for the reply blocks until the server answers. On an error the reply is null and
    // `fout` is set, which the caller must free.
    xcb_generic_error_t* fout = nullptr;
    const std::unique_ptr<xcb_grab_pointer_reply_t, decltype(&std::free)> antwoord(
        xcb_grab_pointer_reply(c, cookie, &fout), &std::free);
    std::free(fout);
    gegrepen_ = antwoord && antwoord->status == XCB_GRAB_STATUS_SUCCESS;
    // Not viewable yet (the window is still being mapped) or held by another client for a moment.
    if (gegrepen_ || pogingenOver_ <= 0)
        pogingen_.stop();
    else if (!pogingen_.isActive())
        pogingen_.start();
}

void X11CursorCage::laatLos()
{
    if (!gegrepen_)
        return;
    gegrepen_ = false;
    if (xcb_connection_t* c = verbinding()) {
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
        // The ungrab request only sits in xcb's buffer until it is flushed.
        xcb_flush(c);
    }
}

bool X11CursorCage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area_) {
        switch (event->type()) {
        case QEvent::Show:
            begin();
            break;
        // Off the screen the area cannot hold the pointer; the server drops such a grab anyway.
        case QEvent::Hide:
            pogingen_.stop();
            laatLos();
            break;
        case QEvent::WinIdChange:
            // The grab names the old window id. It must go first, because probeer() does nothing
            // while gegrepen_ is set.
            laatLos();
            begin();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
