#include "ScherpBeeld.h"

#include "Pictures.h"
#include "RegularFile.h"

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

qreal schermRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QSize keer(QSize maat, qreal ratio)
{
    return {int(std::lround(maat.width() * ratio)), int(std::lround(maat.height() * ratio))};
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
        if (n >= ratio)
            break;
    }
    return beste;
}

QPixmap ScherpBeeld::laad(const QString& path, qreal ratio)
{
    ratio = ratio > 0 ? ratio : schermRatio();
    // Through the program's file reading, which also guards the delivered folder's files.
    const std::optional<QByteArray> eigen = RegularFile::read(path, Pictures::maxFileBytes);
    const auto zelf = [&] { return QPixmap::fromImage(eigen ? Pictures::decode(*eigen, nullptr) : QImage()); };
    const QString groot = bron(path, ratio);
    if (groot == path || !eigen)
        return zelf();
    // A larger rendering that cannot be read, or that is another animation than the picture's own,
    // is no rendering of it.
    const Pictures::Opzet klein = Pictures::opzet(*eigen);
    const std::optional<QByteArray> bytes = RegularFile::read(groot, Pictures::maxFileBytes);
    if (!klein.size.isValid() || !bytes || Pictures::opzet(*bytes).frames != klein.frames)
        return zelf();
    QImage beeld = Pictures::decode(*bytes, nullptr);
    if (beeld.isNull())
        return zelf();
    // Down from the larger rendering, never up from the picture's own: at 1.5 it stays sharp.
    const QSize pixels = keer(klein.size, ratio);
    if (beeld.size() != pixels)
        beeld = beeld.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(std::move(beeld)); // taken over, not copied
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

std::optional<QCursor> ScherpBeeld::wijzer(const QString& path, QSize maat, QPoint punt, qreal ratio)
{
    ratio = ratio > 0 ? ratio : schermRatio();
    QImage beeld = laad(path, ratio).toImage();
    if (beeld.isNull())
        return std::nullopt;
    const QSize pixels = keer(maat, ratio);
    if (beeld.size() != pixels)
        beeld = beeld.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    beeld.setDevicePixelRatio(1);
    const QSize plek = keer(QSize(punt.x(), punt.y()), ratio);
    return QCursor(QPixmap::fromImage(beeld), plek.width(), plek.height());
}
