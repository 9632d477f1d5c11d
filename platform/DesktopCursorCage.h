#pragma once

#include "CursorCage.h"
#include "PressFilterCage.h"

#include <memory>

class X11CursorCage;

// The cage the program uses: presses outside the area are refused on every desktop, and on an X
// server the pointer itself is held inside the area as well. Create it after the application object.
class DesktopCursorCage final : public CursorCage {
public:
    DesktopCursorCage();
    ~DesktopCursorCage() override;

    void confine(QWidget* area) override;
    void release() override;
    bool isConfined() const override { return filter_.isConfined(); }

    // Null where the desktop is not an X server.
    X11CursorCage* x11() const { return x11_.get(); }

private:
    PressFilterCage filter_;
    std::unique_ptr<X11CursorCage> x11_;
};
