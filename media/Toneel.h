#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QWidget>

// Where the mascot's frames appear: one widget at the mascot's place that is never hidden or shown
// again while the frames change, and that repaints only the rectangle in which the new frame
// differs from the one it showed. Showing and hiding a widget per frame would make the toolkit ask
// the display server where the pointer is each time, and repainting the whole picture would send all
// its pixels again. The rectangle is painted at once, not in a later turn of the event loop: a frame
// costs the program one wake-up.
class Toneel : public QWidget {
    Q_OBJECT
public:
    explicit Toneel(QWidget* parent);

    // Shows `plaatje` stretched over the whole stage; a null picture shows nothing.
    void toon(const QImage& plaatje);
    // What the stage shows, in device pixels.
    const QImage& beeld() const { return beeld_; }

    // The smallest rectangle that holds every pixel in which two pictures of the same size differ:
    // empty when they are equal, their whole rectangle when their sizes or formats differ.
    static QRect verschil(const QImage& a, const QImage& b);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture stretched over the stage in device pixels, made once per picture and size.
    const QImage& getekend(const QImage& plaatje);

    QImage beeld_;
    QHash<qint64, QImage> getekend_;
};
