#pragma once

// A game screen's mascot array for the loader tests: element 0 as the screen lays it out, the
// array around it and a message box double, with the loaded frames read back as text.

#include "AnimGif.h"
#include "BeeldRij.h"
#include "MediaTestKit.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QStringList>

struct GifScreen {
    QWidget window;
    QLabel* element0 = MediaTestKit::makeElement0(&window);
    BeeldRij images{element0};
    MediaTestKit::IconDialogs dialogs;

    bool load(const QString& path) { return LaadAnimGif(path, images, dialogs); }
    QImage picture(int k) const { return images.element(k)->pixmap().toImage(); }

    QStringList tags() const
    {
        QStringList all;
        for (int k = 0; k < images.count(); ++k)
            all.append(images.tag(k));
        return all;
    }
    // Each element's picture as its size and the colour in its middle, e.g. "6x4 #00ff00".
    QStringList pictures() const
    {
        QStringList all;
        for (int k = 0; k < images.count(); ++k) {
            const QImage image = picture(k);
            const QColor middle = image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
            all.append(QStringLiteral("%1x%2 %3").arg(image.width()).arg(image.height()).arg(middle.name()));
        }
        return all;
    }
};

// The frames of the test files: red, green and blue, the later two cut to their own rectangles.
inline const QStringList redGreenBlue{"20x10 #ff0000", "6x4 #00ff00", "8x5 #0000ff"};
