#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QImageReader;

// Picture decoding through Qt's image readers. A null image means the picture could not be read.
namespace Pictures {
// The game's pictures are well under a megabyte; a file past this is not read.
inline constexpr qint64 maxFileBytes = 32LL << 20;

// Reads the file only when it is a regular file (never waiting on a FIFO or a device) and decodes
// it by its content.
QImage load(const QString& path);
// `format` as Qt names it ("gif"), or null to tell it by the content.
QImage decode(const QByteArray& bytes, const char* format);
// Tells a reader of `bytes` their format when their first bytes show it (PNG, JPEG, GIF), so that
// it asks no image plugin but that format's own.
void kiesSoort(QImageReader& reader, const QByteArray& bytes);

// What a file holds, told without decoding its pixels: its size and how many frames it has (1 for
// a still picture). An invalid size when no reader knows the file.
struct Opzet {
    QSize size;
    int frames = 0;
};
Opzet opzet(const QByteArray& bytes);
} // namespace Pictures
