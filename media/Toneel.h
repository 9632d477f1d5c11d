#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>

// Where the mascot's frames appear: one widget that is never hidden or shown again while the
// frames change, and that asks for a repaint of only the pixels that differ from what it showed.
// Showing and hiding a widget for every frame would make the toolkit ask the display server where
// the pointer is each time, and repainting the whole picture would move all its pixels again. The
// changed pixels are painted at once, not in a later turn of the event loop: a frame costs the
// program one wake-up.
class Toneel : public QWidget {
    Q_OBJECT
public:
    explicit Toneel(QWidget* parent);

    // Shows `beeld` (in device pixels, with its device pixel ratio set) over `plek`, in the
    // parent's coordinates; a null picture shows nothing.
    void toon(const QRect& plek, const QImage& beeld);
    const QImage& beeld() const { return beeld_; }

    // The pixels in which two pictures of the same size differ, per band of `bandHoogte` rows the
    // smallest rectangle holding that band's differences: empty when they are equal, their whole
    // rectangle when their sizes or formats differ. A moving arm and a blinking eye are two small
    // rectangles, not one box around both: every pixel repainted is a pixel sent to the display.
    static QRegion verschil(const QImage& a, const QImage& b);
    static constexpr int bandHoogte = 8;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage beeld_;
};
