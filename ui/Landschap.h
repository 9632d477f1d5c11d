#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;
class QWidget;

// The game's scene as wide as a window may be ("uil01_rand.jpg"): the game screen's own drawing in
// its middle, and the wall, the sky with its moon and stars, and the hill with its flowers all
// around. Every screen that fills the window paints it behind its layout, so that no bare window
// shows around the layout. A window larger still than the scene gets the scene's edges run on.
namespace Landschap {
// The scene's own size, and where the layout's part lies in it.
inline constexpr QSize maat{1600, 1200};
inline constexpr QPoint midden{400, 300};

// Paints `gebied` of `scherm` with the scene, the layout's part at `opmaak` (the layout's top-left
// corner in the window). Returns false, painting nothing, when the scene cannot be read.
bool teken(QPainter& p, const QWidget* scherm, const QRect& gebied, QPoint opmaak);
} // namespace Landschap
