#include "KlikFilter.h"

#include <QMouseEvent>
#include <QWidget>

void KlikFilter::volg(QWidget* w)
{
    w->installEventFilter(this);
}

bool KlikFilter::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    auto* w = qobject_cast<QWidget*>(watched);
    // The second press of a quick double click comes as a double click: it starts a click too.
    const bool druk = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!w || (!druk && type != QEvent::MouseButtonRelease))
        return QObject::eventFilter(watched, event);
    auto* muis = static_cast<QMouseEvent*>(event);
    if (muis->button() != Qt::LeftButton)
        return false;
    if (druk) {
        ingedrukt_ = w;
        return true;
    }
    const bool klik = ingedrukt_ == w && w->rect().contains(muis->position().toPoint());
    ingedrukt_ = nullptr;
    if (klik)
        Q_EMIT geklikt(w);
    return true;
}
