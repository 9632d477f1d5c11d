/*
 * Passes each confine and release to the press filter first, then to the X11 cage, which exists
 * only when beschikbaar() returned true at construction.
 */
#include "DesktopCursorCage.h"

#include "X11CursorCage.h"

DesktopCursorCage::DesktopCursorCage()
{
    if (X11CursorCage::beschikbaar())
        x11_ = std::make_unique<X11CursorCage>();
}

DesktopCursorCage::~DesktopCursorCage() = default;

void DesktopCursorCage::confine(QWidget* area)
{
    filter_.confine(area);
    if (x11_)
        x11_->confine(area);
}

void DesktopCursorCage::release()
{
    filter_.release();
    if (x11_)
        x11_->release();
}
