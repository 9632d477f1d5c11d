#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

RegularFile::Open RegularFile::openForReading(const QString& path, QFile& file)
{
    // Pictures built into the program are no files on disk; nothing outside can take their place.
    if (path.startsWith(QLatin1String(":/"))) {
        file.setFileName(path);
        if (!file.exists())
            return Open::Missing;
        return file.open(QIODevice::ReadOnly) ? Open::Ok : Open::Failed;
    }
    const QByteArray native = QFile::encodeName(path);
    const auto missing = [] { return errno == ENOENT || errno == ENOTDIR ? Open::Missing : Open::Failed; };
    // Opening some devices does something by itself, so anything but a regular file stays unopened.
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return missing();
    if (!S_ISREG(st.st_mode))
        return Open::NotRegular;
    // O_NONBLOCK: should a FIFO have taken the file's place meanwhile, opening it would otherwise wait
    // for a writer.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return missing();
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Open::NotRegular;
    }
    // A regular file never blocks; plain reads from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Open::Failed;
    }
    return Open::Ok;
}

std::optional<QByteArray> RegularFile::readAll(QFile& file, qint64 maxBytes)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min(file.size(), maxBytes)));
    // In pieces, so that nothing is allocated for bytes that are not there, and a file that grows
    // while it is read still stops at the limit.
    char piece[64 * 1024];
    for (;;) {
        const qint64 got = file.read(piece, sizeof piece);
        if (got < 0 || bytes.size() + got > maxBytes)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(piece, qsizetype(got));
    }
}

std::optional<QByteArray> RegularFile::read(const QString& path, qint64 maxBytes)
{
    QFile file;
    if (openForReading(path, file) != Open::Ok || file.size() > maxBytes)
        return std::nullopt;
    return readAll(file, maxBytes);
}

namespace {

// Closes a file descriptor when it goes.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

constexpr int suffixLength = 6;
constexpr time_t leftoverAge = 60;

// "<name>." and six letters or digits: the names that replace() gives its new files.
bool isTemporaryName(const char* entry, const QByteArray& name)
{
    const QByteArrayView e(entry);
    if (e.size() != name.size() + 1 + suffixLength || !e.startsWith(name) || e.at(name.size()) != '.')
        return false;
    return std::all_of(e.end() - suffixLength, e.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// A cut-off replacement leaves its new file behind; a recent one may still be being written.
void removeLeftovers(int folder, const QByteArray& name)
{
    const int listing = ::dup(folder);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    const time_t before = ::time(nullptr) - leftoverAge;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        if (isTemporaryName(entry->d_name, name) && ::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_mtime < before)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

int createTemporary(int folder, const QByteArray& name, mode_t mode, QByteArray& temporary)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = name + '.';
        for (int i = 0; i < suffixLength; ++i)
            temporary += letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
        const int fd =
            ::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

} // namespace

RegularFile::Replace RegularFile::replace(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    const Descriptor folder(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0 || name.isEmpty())
        return Replace::Failed;

    // Looked at without following a link: the name itself must be a regular file. The new file
    // later takes the name itself too, so even a link put there meanwhile is replaced, not followed.
    struct stat old {};
    const bool exists = ::fstatat(folder.fd, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return Replace::Failed;
    if (exists && !S_ISREG(old.st_mode))
        return Replace::NotRegular;
    if (exists && (!(old.st_mode & S_IWUSR) || ::faccessat(folder.fd, name.constData(), W_OK, AT_EACCESS) != 0))
        return Replace::Locked;

    removeLeftovers(folder.fd, name);
    QByteArray temporary;
    // A new file gets the usual permissions (the umask applies); a replacement those of the old one.
    Descriptor out(createTemporary(folder.fd, name, exists ? S_IRUSR | S_IWUSR : 0666, temporary));
    if (out.fd < 0)
        return Replace::Failed;
    bool done = writeAll(out.fd, bytes);
    if (done && exists) {
        done = ::fchmod(out.fd, old.st_mode & 0777) == 0;
        // Root saving a user's file leaves it the user's.
        if (done && ::geteuid() == 0)
            done = ::fchown(out.fd, old.st_uid, old.st_gid) == 0;
    }
    done = done && ::fsync(out.fd) == 0;
    done = ::close(std::exchange(out.fd, -1)) == 0 && done;
    if (!done || ::renameat(folder.fd, temporary.constData(), folder.fd, name.constData()) != 0) {
        ::unlinkat(folder.fd, temporary.constData(), 0);
        return Replace::Failed;
    }
    ::fsync(folder.fd);
    return Replace::Ok;
}
