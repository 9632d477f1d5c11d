#pragma once

class QWindow;

// Keeps a window above another one of the program (a help screen above the game screen), also once
// both are on screen.
//
// The toolkit tells the window manager whose window a window belongs to only when it maps it; a
// window already on screen would keep pointing at a window that is gone or was hidden and shown
// again. On X11 the hint is written again here, and the window raised. Elsewhere the toolkit's
// transient parent is all there is.
namespace VensterStapel {
void houdBoven(QWindow* venster, QWindow* onder);
}
