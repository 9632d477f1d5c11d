/*
 * Picks the rendering of a picture that suits the screen's pixel ratio and scales it to the exact
 * number of screen pixels. Larger renderings lie beside the plain file with @2x to @4x in their
 * names, and the plain file still sets the size at which the picture is shown.
 */
#include "ScherpBeeld.h"

#include "Pictures.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cmath>

namespace {
constexpr int grootsteVersie = 4;

QString versie(const QString& path, int n)
{
    const int punt = path.lastIndexOf(QLatin1Char('.'));
    const int map = path.lastIndexOf(QLatin1Char('/'));
    const int eind = punt > map ? punt : path.size();
    return path.left(eind) + QStringLiteral("@%1x").arg(n) + path.mid(eind);
}
} // namespace

QString ScherpBeeld::bron(const QString& path, qreal ratio)
{
    if (ratio <= 1.0)
        return path;
    // The smallest rendering at least as large as the screen needs; else the largest there is.
    QString beste = path;
    for (int n = 2; n <= grootsteVersie; ++n) {
        const QString kandidaat = versie(path, n);
        if (!QFileInfo::exists(kandidaat))
            continue;
        beste = kandidaat;
        // A ratio of 1.5 stops at @2x; a ratio of 3 with only @2x and @4x present passes over the
        // first and ends with @4x.
        if (n >= ratio)
            break;
    }
    return beste;
}

QPixmap ScherpBeeld::laad(const QString& path, qreal ratio)
{
    // Zero or a negative ratio means the application's own.
    if (ratio <= 0)
        ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QString groot = bron(path, ratio);
    if (groot == path)
        return QPixmap::fromImage(Pictures::load(path));
    // Through the program's picture loading, which also guards the delivered folder's files.
    const QSize eigen = Pictures::load(path).size();
    const QImage beeld = Pictures::load(groot);
    if (!eigen.isValid() || beeld.isNull())
        return QPixmap::fromImage(Pictures::load(path));
    // A plain picture of 100 by 50 at ratio 1.5 becomes 150 by 75 pixels; setting the same ratio
    // on the pixmap keeps it 100 by 50 in layouts.
    const QSize schermpixels(int(std::lround(eigen.width() * ratio)), int(std::lround(eigen.height() * ratio)));
    QPixmap pixmap = QPixmap::fromImage(beeld.scaled(schermpixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
