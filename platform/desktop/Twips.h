#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The screens are laid out in twips: 15 twips per pixel at 96 dpi. Qt's high-DPI scaling
// takes care of screens with other densities, so the factor stays fixed here.
namespace Twips {
inline constexpr int perPixel = 15;

constexpr int toPx(int twips) { return (twips + (twips >= 0 ? perPixel / 2 : -perPixel / 2)) / perPixel; }
constexpr int fromPx(int px) { return px * perPixel; }
inline QPoint point(int x, int y) { return {toPx(x), toPx(y)}; }
inline QSize size(int w, int h) { return {toPx(w), toPx(h)}; }
inline QRect rect(int x, int y, int w, int h) { return {point(x, y), size(w, h)}; }
} // namespace Twips
