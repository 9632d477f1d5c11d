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

// No other program names its files so: ".<name>.rekenuil-bewaren." and twelve lowercase hex digits.
constexpr char temporaryMark[] = ".rekenuil-bewaren.";
constexpr int suffixLength = 12;
// Writing a few hundred bytes never takes this long, even on a slow network disk.
constexpr time_t leftoverAge = 60 * 60;

QByteArray temporaryPrefix(const QByteArray& name)
{
    return '.' + name + temporaryMark;
}

bool isTemporaryName(const char* entry, const QByteArray& name)
{
    const QByteArrayView e(entry);
    const QByteArray prefix = temporaryPrefix(name);
    if (e.size() != prefix.size() + suffixLength || !e.startsWith(prefix))
        return false;
    return std::all_of(e.end() - suffixLength, e.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A cut-off replacement leaves its new file behind. Only files of that exact name are touched, and
// only plain files of this user that no replacement can still be writing.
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
    static constexpr char digits[] = "0123456789abcdef";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryPrefix(name);
        for (int i = 0; i < suffixLength; ++i)
            temporary += digits[QRandomGenerator::system()->bounded(16)];
        const int fd =
            ::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A file or folder made read-only is left alone, also by root, who could write it anyway. A read-only
// disk is told as such.
std::optional<RegularFile::Replaced> refusal(int folder, const char* entry, mode_t mode, RegularFile::Replace locked)
{
    if (!(mode & S_IWUSR))
        return RegularFile::Replaced{locked};
    if (::faccessat(folder, entry, W_OK, AT_EACCESS) == 0)
        return std::nullopt;
    if (errno == EROFS)
        return RegularFile::Replaced{RegularFile::Replace::Failed, EROFS};
    return RegularFile::Replaced{locked};
}

bool writeAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

// Looked at without following a link: the name itself must be a regular file or absent, and both
// it and its folder writable. Nothing when a write may go ahead.
std::optional<RegularFile::Replaced> checkAt(int folder, const QByteArray& name)
{
    using RegularFile::Replace;
    struct stat old {};
    const bool exists = ::fstatat(folder, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return RegularFile::Replaced{Replace::Failed, errno};
    if (exists && S_ISLNK(old.st_mode))
        return RegularFile::Replaced{Replace::Link};
    if (exists && !S_ISREG(old.st_mode))
        return RegularFile::Replaced{Replace::NotRegular};
    if (exists) {
        if (const auto refused = refusal(folder, name.constData(), old.st_mode, Replace::Locked))
            return refused;
    }
    struct stat dir {};
    if (::fstat(folder, &dir) != 0)
        return RegularFile::Replaced{Replace::Failed, errno};
    return refusal(folder, ".", dir.st_mode, Replace::FolderLocked);
}

} // namespace

RegularFile::Replaced RegularFile::writable(const QString& path)
{
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty())
        return {Replace::Failed, EISDIR};
    const Descriptor folder(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0)
        return {Replace::Failed, errno};
    if (const auto refused = checkAt(folder.fd, name))
        return *refused;
    return {Replace::Ok};
}

RegularFile::Replaced RegularFile::replace(const QString& path, const QByteArray& bytes, int permissions)
{
    const auto failed = [](int error) { return Replaced{Replace::Failed, error}; };
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty())
        return failed(EISDIR);
    const Descriptor folder(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0)
        return failed(errno);

    // The new file later takes the name itself too, so even a link put there meanwhile is replaced,
    // not followed.
    struct stat old {};
    const bool exists = ::fstatat(folder.fd, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (const auto refused = checkAt(folder.fd, name))
        return *refused;

    removeLeftovers(folder.fd, name);
    QByteArray temporary;
    // A new file gets the usual permissions (the umask applies); a replacement those of the old one.
    const bool fixed = permissions >= 0;
    Descriptor out(createTemporary(folder.fd, name, fixed || exists ? S_IRUSR | S_IWUSR : 0666, temporary));
    if (out.fd < 0)
        return failed(errno);
    bool done = writeAll(out.fd, bytes);
    if (done && (exists || fixed)) {
        done = ::fchmod(out.fd, fixed ? mode_t(permissions & 0777) : old.st_mode & 0777) == 0;
        // Root saving a user's file leaves it the user's.
        if (done && exists && ::geteuid() == 0)
            done = ::fchown(out.fd, old.st_uid, old.st_gid) == 0;
    }
    done = done && ::fsync(out.fd) == 0;
    int error = done ? 0 : errno;
    if (::close(std::exchange(out.fd, -1)) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && ::renameat(folder.fd, temporary.constData(), folder.fd, name.constData()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        ::unlinkat(folder.fd, temporary.constData(), 0);
        return failed(error);
    }
    ::fsync(folder.fd);
    return {Replace::Ok};
}
