#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// Every file the program reads or writes comes through here. It is opened without blocking (a FIFO
// or a device in its place would hang the window) and used only when it is a regular file.
namespace RegularFile {
enum class Open { Ok, Missing, NotRegular, Failed };

// Opens `path` for reading into `file` (which must be closed); the file stays open only on Ok.
// A symbolic link is followed: reading through it harms nothing.
Open openForReading(const QString& path, QFile& file);

// The rest of an open file, when no more than maxBytes and no read fails.
std::optional<QByteArray> readAll(QFile& file, qint64 maxBytes);

// The whole content, when the path is a readable regular file of at most maxBytes.
std::optional<QByteArray> read(const QString& path, qint64 maxBytes);

enum class Replace { Ok, Link, NotRegular, Locked, FolderLocked, Failed };
struct Replaced {
    Replace how;
    int error = 0; // when Failed: the errno of the step that failed
};

// Whether `path` may be written by the rules of replace(): absent or a regular file of its own,
// and neither it nor its folder locked. Ok when a write may go ahead.
Replaced writable(const QString& path);

// Puts `bytes` in place of the file at `path`, which must be a regular file of its own (not a
// symbolic link: Link) or absent. A file without write permission for its owner, or one this user may
// not write, is Locked, and a folder without write permission for its owner, or one this user may not
// write in, is FolderLocked: both are left as they are, even for root. The bytes go to a new hidden
// file beside it, ".<name>.rekenuil-bewaren.<12 hex digits>", which takes its name only when complete,
// so a crash or a full disk leaves the old file or the new one, never half of one; it keeps the old
// file's permissions and owner. Such files, ours, regular and older than any replacement takes, are
// what a replacement that was cut off left behind; they are removed first. Nothing else is.
// With `permissions` (such as 0600) the file gets exactly those, new or replaced, the umask aside.
Replaced replace(const QString& path, const QByteArray& bytes, int permissions = -1);
} // namespace RegularFile
