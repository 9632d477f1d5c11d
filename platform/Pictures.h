#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Picture decoding through Qt's image readers. A null image means the picture could not be read.
namespace Pictures {
QImage load(const QString& path);
QImage decode(const QByteArray& bytes, const char* format);
} // namespace Pictures
