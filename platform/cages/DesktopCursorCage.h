#pragma once

#include "CursorCage.h"
#include "PressFilterCage.h"

#include <memory>

class WaylandCursorCage;
class X11CursorCage;

// The cage the program uses: presses outside the area are refused on every desktop, and on an X
// server, or a Wayland compositor that offers pointer constraints, the pointer itself is held
// inside the area as well. Create it after the application object.
class DesktopCursorCage final : public CursorCage {
public:
    DesktopCursorCage();
    ~DesktopCursorCage() override;

    void confine(QWidget* area) override;
    void release() override;
    bool isConfined() const override { return filter_.isConfined(); }

    // Null where the desktop is not an X server.
    X11CursorCage* x11() const { return x11_.get(); }
    // Null where the desktop is no Wayland compositor with pointer constraints.
    WaylandCursorCage* wayland() const { return wayland_.get(); }

private:
    PressFilterCage filter_;
    std::unique_ptr<X11CursorCage> x11_;
    std::unique_ptr<WaylandCursorCage> wayland_;
};
