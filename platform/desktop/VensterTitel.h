#pragma once

class QString;
class QWidget;

// Changing the title of a window that is on screen, as often as a scrolling title needs.
//
// On X11 the toolkit writes every title twice, as the window-manager name and, through the old
// text conversion, as the legacy name; each write comes back as a notification, and the window
// manager answers each with names of its own, each waking the program again. Here only the name
// every current window manager shows is replaced, with one request and no reply to wait for. The
// toolkit's own title (what accessibility tools read) keeps the title the window was given.
// Elsewhere, and before the window exists, the toolkit sets the title as usual.
namespace VensterTitel {
void zet(QWidget* venster, const QString& titel);
}
