#include "Pictures.h"

#include <QBuffer>
#include <QImageReader>

QImage Pictures::load(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}

QImage Pictures::decode(const QByteArray& bytes, const char* format)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return reader.read();
}
