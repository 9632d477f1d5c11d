#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <iosfwd>
#include <optional>

// What the program learns of the desktop before the toolkit starts: which window system there is to
// show windows on, and how much room it offers. Without one the toolkit would abort with a core dump
// and lines of its own.
namespace Bureaublad {
struct Toestand {
    bool bereikbaar = true;
    // The window system to start on: an entry of platforms(), with its options.
    QString platform;
    // Why each window system tried before it, or every one when none works, cannot be used.
    QStringList bezwaren;
    // The work area of the screen in device-independent pixels, when known (X11 only).
    std::optional<QSize> ruimte;
};

// The window systems the toolkit tries, in its order: those of QT_QPA_PLATFORM, else Wayland when
// WAYLAND_DISPLAY or the session speaks of it, and X11.
QStringList platforms();

// Whether the toolkit has a plugin for the window system `naam` (as "xcb", "wayland").
bool heeftPlugin(const QString& naam);

// Whether a Wayland compositor takes a connection where the toolkit would make one.
bool compositorAntwoordt();

// Tries the window systems in the toolkit's order and takes the first that works: its plugin is there
// and, for X11 and Wayland, its server answers. Every other window system is left to the toolkit.
Toestand zoek();

// The one line printed when there is no desktop.
QString melding(const Toestand& toestand);

// Has the toolkit send window images to the X server over the connection instead of through shared
// memory. The screens repaint small areas many times a second (the mascot's changed pixels): through
// shared memory the toolkit waits for the server before it paints the same place again, a round
// trip that wakes the program twice for every mascot frame; over the connection nothing is waited
// for. Whole-window repaints and the help text cost the X server more. QT_XCB_NO_MITSHM=0 keeps
// shared memory (the toolkit itself would take any value for "off"); another value set by the user
// is left as it is.
void kiesBeeldoverdracht();

// Before the application object exists: checks the desktop, points the toolkit at the window system
// that works, and chooses the scale. Returns the exit status when the program cannot start, after
// saying why on `err`.
std::optional<int> bereidVoor(std::ostream& err);

// Once the toolkit has started: programs started later get QT_QPA_PLATFORM as the user set it.
void naStart();
} // namespace Bureaublad
