#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// Every file the program reads comes through here: it is opened without blocking (a FIFO or a
// device in its place would hang the window) and used only when it is a regular file.
namespace RegularFile {
enum class Open { Ok, Missing, NotRegular, Failed };

// Opens `path` for reading into `file` (which must be closed); the file stays open only on Ok.
Open openForReading(const QString& path, QFile& file);

// The whole content, when the path is a readable regular file of at most maxBytes.
std::optional<QByteArray> read(const QString& path, qint64 maxBytes);
} // namespace RegularFile
