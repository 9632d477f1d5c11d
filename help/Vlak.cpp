/*
 * Keeps its own copy of the last frame handed over, so a repaint needs no new one and the caller
 * can reuse its buffer.
 */
#include "Vlak.h"

#include <QPaintEvent>
#include <QPainter>

#include <cstring>

void blokKopie(const QImage& van, QImage& naar)
{
    if (naar.size() != van.size() || naar.format() != van.format())
        naar = QImage(van.size(), van.format());
    std::memcpy(naar.bits(), van.constBits(), static_cast<size_t>(van.sizeInBytes()));
}

Vlak::Vlak(QWidget* parent) : QWidget(parent)
{
    // The frame covers the whole surface: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Vlak::toon(const QImage& frame)
{
    blokKopie(frame, beeld_);
    update();
}

void Vlak::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Before the first frame, or with one of another size, parts may stay uncovered that nothing
    // else erases.
    if (beeld_.size() != size())
        p.fillRect(event->rect(), Qt::black);
    p.drawImage(event->rect().topLeft(), beeld_, event->rect());
}
