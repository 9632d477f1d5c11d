/*
 * Runs the press filter on every desktop and adds at most one pointer cage, trying X11 before
 * Wayland; confine and release are passed on to whichever of them exist.
 */
#include "DesktopCursorCage.h"

#include "WaylandCursorCage.h"
#include "X11CursorCage.h"

DesktopCursorCage::DesktopCursorCage()
{
    if (X11CursorCage::beschikbaar())
        x11_ = std::make_unique<X11CursorCage>();
    else if (WaylandCursorCage::beschikbaar())
        wayland_ = std::make_unique<WaylandCursorCage>();
}

DesktopCursorCage::~DesktopCursorCage() = default;

void DesktopCursorCage::confine(QWidget* area)
{
    filter_.confine(area);
    if (x11_)
        x11_->confine(area);
    if (wayland_)
        wayland_->confine(area);
}

void DesktopCursorCage::release()
{
    filter_.release();
    if (x11_)
        x11_->release();
    if (wayland_)
        wayland_->release();
}
