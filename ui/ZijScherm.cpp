#include "ZijScherm.h"

#include "Opmaak.h"

#include <QCloseEvent>

ZijScherm::ZijScherm(const QString& naam, const QColor& achtergrond, QWidget* parent) : QWidget(parent)
{
    setObjectName(naam);
    zetVensterZonderKnoppen(this);
    zetAchtergrond(this, achtergrond);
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
