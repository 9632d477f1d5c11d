#include "Pictures.h"

#include "RegularFile.h"

#include <QBuffer>
#include <QImageReader>

QImage Pictures::load(const QString& path)
{
    const std::optional<QByteArray> bytes = RegularFile::read(path, maxFileBytes);
    return bytes ? decode(*bytes, nullptr) : QImage();
}

namespace {
// The formats the program's pictures come in, told by their first bytes. A reader told the format
// and not to guess goes straight to its decoder; otherwise it asks every image plugin installed
// whether it knows the bytes or the format, loading each with the libraries it needs, which at
// start-up costs more than the decoding.
QByteArray soort(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    return {};
}

void kies(QImageReader& reader, const QByteArray& format)
{
    if (format.isEmpty())
        return;
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
}
} // namespace

void Pictures::kiesSoort(QImageReader& reader, const QByteArray& bytes)
{
    kies(reader, soort(bytes));
}

QImage Pictures::decode(const QByteArray& bytes, const char* format)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    kies(reader, format ? QByteArray(format) : soort(bytes));
    return reader.read();
}

Pictures::Opzet Pictures::opzet(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    kiesSoort(reader, bytes);
    const QSize size = reader.size();
    return size.isValid() ? Opzet{size, reader.imageCount()} : Opzet{};
}
