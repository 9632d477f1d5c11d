/*
 * Refuses mouse presses outside an area by filtering the application's events while that area is
 * set. Each press is judged by its place, and the outcome is remembered per button so that the
 * release follows it wherever the pointer has gone since. Destroying the area lifts the cage too.
 */
#include "PressFilterCage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWidget>

PressFilterCage::PressFilterCage(QObject* parent) : QObject(parent) {}

PressFilterCage::~PressFilterCage()
{
    release();
}

void PressFilterCage::confine(QWidget* area)
{
    // Starting from the released state leaves one destroyed connection and no old refusals; a null
    // area therefore just releases.
    release();
    if (!area || !qApp)
        return;
    area_ = area;
    weg_ = connect(area, &QObject::destroyed, this, &PressFilterCage::release);
    qApp->installEventFilter(this);
}

void PressFilterCage::release()
{
    disconnect(weg_);
    area_ = nullptr;
    geweigerd_ = {};
    if (qApp)
        qApp->removeEventFilter(this);
}

bool PressFilterCage::laatDoor(const QPointF& globaal) const
{
    if (!area_)
        return true;
    const QPointF linksBoven = area_->mapToGlobal(QPointF(0, 0));
    const QPointF p = globaal - linksBoven;
    // The right and bottom edges are outside: at a width of 100, x = 99 passes and x = 100 is
    // refused.
    return p.x() >= 0 && p.y() >= 0 && p.x() < area_->width() && p.y() < area_->height();
}

bool PressFilterCage::eventFilter(QObject* watched, QEvent* event)
{
    // Widgets only: the window that first receives a press hands it on to a widget, and counting it
    // twice would upset the release bookkeeping.
    if (!area_ || !watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* muis = static_cast<QMouseEvent*>(event);
        const bool door = laatDoor(muis->globalPosition());
        // Written for accepted presses too, which clears a refusal whose release never arrived.
        geweigerd_.setFlag(muis->button(), !door);
        return !door;
    }
    case QEvent::MouseButtonRelease: {
        const auto* muis = static_cast<QMouseEvent*>(event);
        if (!geweigerd_.testFlag(muis->button()))
            return false;
        geweigerd_.setFlag(muis->button(), false);
        return true;
    }
    case QEvent::ContextMenu: {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        // A menu asked for with the keyboard passes wherever it opens.
        return menu->reason() == QContextMenuEvent::Mouse && !laatDoor(QPointF(menu->globalPos()));
    }
    default:
        return false;
    }
}
