/*
 * Keeps the plane centred by following its window's resize events, its own size staying as first
 * given.
 */
#include "Middenvlak.h"

#include <QEvent>

#include <algorithm>

Middenvlak::Middenvlak(QWidget* scherm, QSize opmaak) : QWidget(scherm)
{
    setObjectName(QStringLiteral("opmaak"));
    resize(opmaak);
    scherm->installEventFilter(this);
    volg();
}

QPoint Middenvlak::plaats(QSize venster, QSize opmaak)
{
    // A window 1366 wide around a layout of 800 leaves 566; half is 283, which becomes 280.
    auto midden = [](int ruimte, int maat) { return std::max(0, (ruimte - maat) / 2) / 4 * 4; };
    return {midden(venster.width(), opmaak.width()), midden(venster.height(), opmaak.height())};
}

bool Middenvlak::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        volg();
    return QWidget::eventFilter(watched, event);
}

void Middenvlak::volg()
{
    move(plaats(parentWidget()->size(), size()));
}
