#pragma once

// A game screen's mascot frames for the loader tests: the screen, the frames and a message box
// double, with the frames read back as text.

#include "AnimGif.h"
#include "MediaTestKit.h"

#include <QColor>
#include <QImage>
#include <QStringList>

struct GifScreen {
    QWidget window;
    BeeldRij beelden;
    MediaTestKit::IconDialogs dialogs;

    // `ratio`: the device pixel ratio the frames are for; 0: the window's.
    bool load(const QString& path, qreal ratio = 0) { return LaadAnimGif(path, beelden, dialogs, &window, ratio); }

    QList<int> durations() const
    {
        QList<int> all;
        for (const Beeld& b : beelden)
            all.append(b.duurMs);
        return all;
    }
    // Each frame as its size and the colours at (1, 1), (7, 4) and (15, 7), e.g. "20x10 rgr".
    QStringList pictures() const
    {
        QStringList all;
        for (const Beeld& b : beelden) {
            QString probes;
            for (const QPoint p : {QPoint(1, 1), QPoint(7, 4), QPoint(15, 7)})
                probes += letter(b.plaatje, p);
            all.append(QStringLiteral("%1x%2 %3").arg(b.plaatje.width()).arg(b.plaatje.height()).arg(probes));
        }
        return all;
    }
    // Each frame pixel by pixel, rows parted by "/", e.g. "rrrr/rggr/r..b".
    QStringList grids() const
    {
        QStringList all;
        for (const Beeld& b : beelden) {
            QStringList rows;
            for (int y = 0; y < b.plaatje.height(); ++y) {
                QString row;
                for (int x = 0; x < b.plaatje.width(); ++x)
                    row += letter(b.plaatje, QPoint(x, y));
                rows.append(row);
            }
            all.append(rows.join(QLatin1Char('/')));
        }
        return all;
    }

    // r, g, b and k for the fixtures' red, green, blue and black, "." for transparent, "?" else.
    static QChar letter(const QImage& image, QPoint p)
    {
        if (!image.valid(p))
            return QLatin1Char('-');
        const QColor c = image.pixelColor(p);
        if (c.alpha() == 0)
            return QLatin1Char('.');
        const QList<QPair<QColor, char>> known{{Qt::red, 'r'}, {Qt::green, 'g'}, {Qt::blue, 'b'}, {Qt::black, 'k'}};
        for (const auto& [colour, name] : known)
            if (c == colour)
                return QLatin1Char(name);
        return QLatin1Char('?');
    }
};

// The frames of the three-frame test files: red all over, a green rectangle at (5, 3), then a blue
// one at (12, 5) beside it, each frame over the one before.
inline const QStringList redGreenBlue{"20x10 rrr", "20x10 rgr", "20x10 rgb"};

// What the loader tells a parent for each kind of failure.
namespace GifMessages {
inline const QString unreadable = QStringLiteral("Error No. 1 when reading file: the file could not be read.");
inline const QString broken = QStringLiteral("Error No. 2 when reading file: the picture is damaged or incomplete.");
inline const QString badPicture =
    QStringLiteral("Error No. 3 when reading file: one of its pictures is damaged and cannot be shown.");
inline const QString tooLarge = QStringLiteral("Error No. 5 when reading file: the picture is too large to show "
                                               "(at most 48 MB, and 16 million pixels for all its pictures together).");
} // namespace GifMessages
