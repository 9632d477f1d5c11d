/*
 * Works out paths for delivered and per-user files, from the program's folder, the environment and
 * the user database. Delivered files hang from path(), which is the override, the program's own
 * folder or the installed data folder. besideProgram tells which layout is in force, and
 * scoreFile, voortgangFile and boardFile follow it. Of these functions only scoreFile, through
 * makeUserCopy, writes to disk. An empty string means there is no usable place, so callers must
 * test for it.
 */
#include "ProgramFolder.h"

#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef REKENUIL_DATA_FROM_BIN
#define REKENUIL_DATA_FROM_BIN "../share/rekenuil"
#endif
#ifndef REKENUIL_MODULE_DIR
#define REKENUIL_MODULE_DIR "/usr/local/lib/rekenuil"
#endif

namespace {
// Handed out by reference, so setOverride writes through it; setting an empty string lifts the
// override again.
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
    // All three folders must be there. Otherwise, with the default define, /usr/bin leads to
    // /usr/share/rekenuil once cleanPath has resolved the "..".
    if (holdsDeliveredFiles(dir))
        return dir;
    return QDir::cleanPath(joined(dir, QStringLiteral(REKENUIL_DATA_FROM_BIN)));
}

QString ProgramFolder::path()
{
    if (!overridden().isEmpty())
        return overridden();
    // Worked out once, on the first call without an override, and kept. The override is tested
    // before it on each call, so it takes effect even after that.
    static const QString folder = deliveredFolder(programDir());
    return folder;
}

QStringList ProgramFolder::moduleFolders()
{
    // Starts from the program file's folder, not path(), so an override of the data folder does
    // not change where modules are sought.
    return moduleFolders(programDir());
}

QStringList ProgramFolder::moduleFolders(const QString& dir)
{
    return {dir, QStringLiteral(REKENUIL_MODULE_DIR)};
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
    const QString here = joined(QDir::currentPath(), QStringLiteral("Geluid/") + name);
    if (QFileInfo(here).isFile())
        return here;
    return geluid(name);
}

QString ProgramFolder::homeFolder()
{
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) {
        // No guess such as "/": the user database knows the home folder, or there is none.
        const passwd* user = ::getpwuid(::geteuid());
        home = user && user->pw_dir ? QFile::decodeName(user->pw_dir) : QString();
    }
    // HOME is held to the same checks as the database entry. A bad HOME gives an empty result; the
    // database is asked only when HOME is empty or unset.
    if (!QDir::isAbsolutePath(home) || QDir::cleanPath(home) == QLatin1String("/") || !QFileInfo(home).isDir())
        return {};
    return home;
}

namespace {
// $XDG_DATA_HOME/rekenuil/<name>, else <home>/.local/share/rekenuil/<name>; empty without either.
QString userFile(const QString& name)
{
    // A relative XDG_DATA_HOME is ignored, as the desktop's own programs do.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset variable is an empty string, which is not absolute either, so both cases take the
    // fallback.
    if (!QDir::isAbsolutePath(base)) {
        const QString home = ProgramFolder::homeFolder();
        if (home.isEmpty())
            return {};
        base = joined(home, QStringLiteral(".local/share"));
    }
    return joined(base, QStringLiteral("rekenuil/") + name);
}
} // namespace

QString ProgramFolder::userSettingsFile()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(base)) {
        const QString home = homeFolder();
        if (home.isEmpty())
            return {};
        base = joined(home, QStringLiteral(".config"));
    }
    return joined(base, QStringLiteral("rekenuil/rekenuil.conf"));
}

QStringList ProgramFolder::systemSettingsFiles()
{
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    QStringList files;
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // A relative folder would depend on where the program was started from.
        if (QDir::isAbsolutePath(dir))
            files.append(joined(dir, QStringLiteral("rekenuil/rekenuil.conf")));
    }
    // The first of two equal paths stays, which keeps the order of importance.
    files.removeDuplicates();
    return files;
}

QString ProgramFolder::userScoreFile()
{
    return userFile(QStringLiteral("Rekenuil.sco"));
}

ProgramFolder::Copy ProgramFolder::makeUserCopy(const QString& delivered, const QString& target)
{
    const QByteArray native = QFile::encodeName(target);
    struct stat st {};
    // lstat looks at the name itself, so a link that points nowhere also counts as there.
    if (::lstat(native.constData(), &st) == 0)
        return Copy::AlreadyThere;
    // Read before the folder is made, so a missing source leaves no empty folder behind.
    const std::optional<QByteArray> table = RegularFile::read(delivered, maxTableBytes);
    if (!table)
        return Copy::NoSource;
    if (!QDir().mkpath(QFileInfo(target).path()))
        return Copy::Failed;
    // O_EXCL also refuses a link or anything else that appeared at the target meanwhile.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // EEXIST means something took the name since the lstat, perhaps a second copy of the program;
    // that is no failure.
    if (fd < 0)
        return errno == EEXIST ? Copy::AlreadyThere : Copy::Failed;
    // A short write counts as failed. The partial file is removed below, or the next start would
    // find it and answer AlreadyThere.
    const bool written = ::write(fd, table->constData(), size_t(table->size())) == table->size();
    // close stands first in the test so that it runs whether or not the write succeeded.
    if (::close(fd) != 0 || !written) {
        ::unlink(native.constData());
        return Copy::Failed;
    }
    return Copy::Made;
}

namespace {
bool besideProgram()
{
    // The plain comparison works because deliveredFolder returns the program's folder unchanged
    // when the files lie there.
    return !overridden().isEmpty() || ProgramFolder::path() == programDir();
}

QString deliveredTable()
{
    return ProgramFolder::data(QStringLiteral("Rekenuil.sco"));
}
} // namespace

QString ProgramFolder::scoreFile()
{
    if (besideProgram())
        return deliveredTable();
    const QString own = userScoreFile();
    // The outcome is not looked at: the path is returned even when no copy could be made, so the
    // file may be absent.
    if (!own.isEmpty())
        makeUserCopy(deliveredTable(), own);
    return own;
}

QString ProgramFolder::voortgangFile()
{
    const QString name = QStringLiteral("voortgang.sqlite");
    return besideProgram() ? data(name) : userFile(name);
}

QString ProgramFolder::boardFile()
{
    if (besideProgram())
        return deliveredTable();
    const QString own = userScoreFile();
    // isFile follows links and is false for a folder, so only a real table replaces the delivered
    // one.
    if (!own.isEmpty() && QFileInfo(own).isFile())
        return own;
    return deliveredTable();
}
