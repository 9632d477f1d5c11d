#pragma once

#include <QImage>
#include <QWidget>

// A drawing surface on screen that keeps the last frame it was handed and paints it at every repaint.
class Vlak : public QWidget {
    Q_OBJECT
public:
    explicit Vlak(QWidget* parent = nullptr);

    // One block copy of the frame, then the repaint.
    void toon(const QImage& frame);
    const QImage& beeld() const { return beeld_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage beeld_;
};

// Copies a whole picture into another one of the same size and format, without allocating.
void blokKopie(const QImage& van, QImage& naar);
