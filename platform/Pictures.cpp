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
