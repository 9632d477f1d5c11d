#include "Kaartscherm.h"

#include "Landschap.h"
#include "Middenvlak.h"
#include "Opmaak.h"
#include "Schaal.h"

#include <QPaintEvent>
#include <QPainter>

Kaartscherm::Kaartscherm(const QString& naam, const QColor& kleur, QWidget* parent)
    : QWidget(parent), vlak_(new Middenvlak(this, Schaal::spelscherm)), kleur_(kleur)
{
    setObjectName(naam);
    zetVensterZonderKnoppen(this);
    // The colour stays the window's own for what paints with it; the paint event covers every pixel.
    zetAchtergrond(this, kleur);
    setAutoFillBackground(false);
}

QWidget* Kaartscherm::vlak() const
{
    return vlak_;
}

void Kaartscherm::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect kaart = vlak_->geometry();
    if (!Landschap::teken(p, this, event->rect(), kaart.topLeft())) {
        p.fillRect(event->rect(), kleur_);
        return;
    }
    // A rim a shade darker than the card sets it off from the wall, outside the layout.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kleur_.darker(118), 4));
    p.setBrush(kleur_);
    p.drawRoundedRect(QRectF(kaart).adjusted(-2, -2, 2, 2), 6, 6);
}
