#pragma once

#include <QSize>
#include <QString>

#include <iosfwd>
#include <optional>

// What the program learns of the desktop before the toolkit starts: whether there is one to show
// windows on, and how much room it offers. Without a display the toolkit would abort with a core
// dump and a message of its own.
namespace Bureaublad {
struct Toestand {
    bool bereikbaar = true;
    // The display that was tried, for the message when it cannot be reached.
    QString scherm;
    // The work area of the screen in device-independent pixels, when known (X11 only).
    std::optional<QSize> ruimte;
};

// The window system the toolkit will use: the first of QT_QPA_PLATFORM, else the session's.
QString platform();

// Connects to the X display when the toolkit will use X11; every other window system is left to
// the toolkit.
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

// Before the application object exists: checks the desktop and chooses the scale. Returns the exit
// status when the program cannot start, after saying why on `err`.
std::optional<int> bereidVoor(std::ostream& err);
} // namespace Bureaublad
