#include "VensterWacht.h"

#include "Schermen.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

bool VensterWacht::isVanOns(quintptr venster)
{
    const auto vensters = QGuiApplication::allWindows();
    // handle() first: winId() would create a native window where there is none.
    return std::any_of(vensters.begin(), vensters.end(),
                       [venster](QWindow* w) { return w->handle() && w->winId() == venster; });
}

bool VensterWacht::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    // A window the program destroyed itself no longer belongs to any of its windows by now.
    const auto* weg = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
    if (isVanOns(weg->window)) {
        QPointer<QWidget> venster = QWidget::find(WId(weg->window));
        QTimer::singleShot(0, &schermen_, [this, venster] { schermen_.vensterWeg(venster); });
    }
    return false;
}
