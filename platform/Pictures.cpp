/*
 * Decodes pictures with Qt's image reader, from bytes in memory or from a file that is first read
 * whole under a size limit.
 */
#include "Pictures.h"

#include "RegularFile.h"

#include <QBuffer>
#include <QImageReader>

QImage Pictures::load(const QString& path)
{
    const std::optional<QByteArray> bytes = RegularFile::read(path, maxFileBytes);
    return bytes ? decode(*bytes, nullptr) : QImage();
}

QImage Pictures::decode(const QByteArray& bytes, const char* format)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return reader.read();
}

Pictures::Opzet Pictures::opzet(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Where the format allows it, this takes the dimensions without decoding the pixels; bytes
    // without a valid size give a default Opzet.
    const QSize size = reader.size();
    return size.isValid() ? Opzet{size, reader.imageCount()} : Opzet{};
}
