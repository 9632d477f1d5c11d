/*
 * Names fixed, opaque colours as QColor objects; inline lets source files include the header and
 * share one object per colour, and const keeps them from changing it.
 */
#pragma once

#include <QColor>

// The program's colours, (red, green, blue).
namespace Kleur {
inline const QColor marine{0, 0, 128};
inline const QColor groen{0, 255, 0};
inline const QColor blauw{0, 0, 255};
inline const QColor donkerrood{192, 0, 0};
inline const QColor rood{255, 0, 0};
inline const QColor geel{255, 255, 0};
inline const QColor cyaan{0, 255, 255};
inline const QColor lichtgeel{255, 255, 192};
inline const QColor teal{0, 128, 128};
inline const QColor lichtgrijs{224, 224, 224};
inline const QColor lichtoranje{255, 224, 192};
inline const QColor zilver{192, 192, 192};
inline const QColor wit{255, 255, 255};
inline const QColor zwart{0, 0, 0};
} // namespace Kleur
