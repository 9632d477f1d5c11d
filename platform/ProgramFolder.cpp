/*
 * Works out where the delivered files and the score table lie and builds the paths to them.
 * Lookups go through path(), where a non-empty override wins over the folder found from the
 * program's own location. The score table is used in place when the data lies beside the program
 * or an override is set; otherwise each user gets a copy under the home or XDG data folder, made
 * on first use.
 */
#include "ProgramFolder.h"

#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef REKENUIL_DATA_FROM_BIN
#define REKENUIL_DATA_FROM_BIN "../share/rekenuil"
#endif

namespace {
QString& overridden()
{
    static QString folder;
    return folder;
}

QString joined(QString base, const QString& relative)
{
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + relative;
}

// All three subfolders must be there; one missing makes deliveredFolder() turn to the installed
// location.
bool holdsDeliveredFiles(const QString& folder)
{
    for (const char* sub : {"Beeld", "Geluid", "Data"}) {
        if (!QFileInfo(joined(folder, QLatin1String(sub))).isDir())
            return false;
    }
    return true;
}

QString programDir()
{
    return QCoreApplication::applicationDirPath();
}

// The delivered table is a few hundred bytes; anything much larger is not one.
constexpr qint64 maxTableBytes = 64 * 1024;
} // namespace

QString ProgramFolder::deliveredFolder(const QString& dir)
{
    if (holdsDeliveredFiles(dir))
        return dir;
    // With the default setting, a program in /usr/bin gets /usr/bin/../share/rekenuil, cleaned to
    // /usr/share/rekenuil. Whether that folder exists is not checked.
    return QDir::cleanPath(joined(dir, QStringLiteral(REKENUIL_DATA_FROM_BIN)));
}

QString ProgramFolder::path()
{
    if (!overridden().isEmpty())
        return overridden();
    // Worked out once, at the first call without an override, so the application object must exist
    // by then. Setting an empty override later brings this folder back.
    static const QString folder = deliveredFolder(programDir());
    return folder;
}

void ProgramFolder::setOverride(const QString& folder)
{
    overridden() = folder;
}

QString ProgramFolder::file(const QString& relative)
{
    return joined(path(), relative);
}

QString ProgramFolder::beeld(const QString& name)
{
    return file(QStringLiteral("Beeld/") + name);
}

QString ProgramFolder::geluid(const QString& name)
{
    return file(QStringLiteral("Geluid/") + name);
}

QString ProgramFolder::data(const QString& name)
{
    return file(QStringLiteral("Data/") + name);
}

QString ProgramFolder::tuneFile(const QString& name)
{
    // A tune under Geluid in the current directory wins over the delivered one; when neither
    // exists, the delivered path is returned.
    const QString here = joined(QDir::currentPath(), QStringLiteral("Geluid/") + name);
    if (QFileInfo(here).isFile())
        return here;
    return geluid(name);
}

QString ProgramFolder::userScoreFile()
{
    // A relative XDG_DATA_HOME is ignored, as the desktop's own programs do.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or empty variable is not an absolute path either, so it also ends up at the home
    // folder.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return joined(base, QStringLiteral("rekenuil/Rekenuil.sco"));
}

ProgramFolder::Copy ProgramFolder::makeUserCopy(const QString& delivered, const QString& target)
{
    const QByteArray native = QFile::encodeName(target);
    // lstat does not follow links, so even a dangling link counts as present and is left alone.
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0)
        return Copy::AlreadyThere;
    const std::optional<QByteArray> table = RegularFile::read(delivered, maxTableBytes);
    if (!table)
        return Copy::NoSource;
    if (!QDir().mkpath(QFileInfo(target).path()))
        return Copy::Failed;
    // O_EXCL also refuses a link or anything else that appeared at the target meanwhile.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST ? Copy::AlreadyThere : Copy::Failed;
    // A short write counts as failure, and the partial file is removed: left behind, it would pass
    // for the user's table at the next call.
    const bool written = ::write(fd, table->constData(), size_t(table->size())) == table->size();
    if (::close(fd) != 0 || !written) {
        ::unlink(native.constData());
        return Copy::Failed;
    }
    return Copy::Made;
}

QString ProgramFolder::scoreFile()
{
    if (!overridden().isEmpty() || path() == programDir())
        return data(QStringLiteral("Rekenuil.sco"));
    const QString own = userScoreFile();
    // Safe to repeat at each call, since an existing table is never overwritten; the user's path
    // is returned whatever the outcome.
    makeUserCopy(data(QStringLiteral("Rekenuil.sco")), own);
    return own;
}
