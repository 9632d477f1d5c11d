#include "ZijScherm.h"

#include <QCloseEvent>

ZijScherm::ZijScherm(const QString& naam, const QColor& achtergrond, QWidget* parent)
    : Kaartscherm(naam, achtergrond, parent)
{
}

void ZijScherm::sluit()
{
    // One return a screen: a second click while the flow is still at work asks nothing more.
    if (teruggevraagd_)
        return;
    teruggevraagd_ = true;
    Q_EMIT terug(txtKeuze);
}

void ZijScherm::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) {
        event->ignore();
        sluit();
        return;
    }
    QWidget::closeEvent(event);
}
