#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

// Where the mascot's frames appear: one widget that is never hidden or shown again while the
// frames change, and that asks for a repaint of only the pixels that differ from what it showed.
// Showing and hiding a widget for every frame would make the toolkit ask the display server where
// the pointer is each time, and repainting the whole picture would move all its pixels again.
class Toneel : public QWidget {
    Q_OBJECT
public:
    explicit Toneel(QWidget* parent);

    // Shows `beeld` (in device pixels, with its device pixel ratio set) over `plek`, in the
    // parent's coordinates; a null picture shows nothing.
    void toon(const QRect& plek, const QImage& beeld);
    const QImage& beeld() const { return beeld_; }

    // The smallest rectangle holding every pixel in which two pictures of the same size differ:
    // empty when they are equal, their whole rectangle when their sizes or formats differ.
    static QRect verschil(const QImage& a, const QImage& b);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage beeld_;
};
