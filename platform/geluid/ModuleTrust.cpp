#include "ModuleTrust.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>

namespace {
// A group that only its owner is in (a user private group) lets nobody else write.
bool ownGroup(gid_t gid, uid_t owner)
{
    const passwd* user = ::getpwuid(owner);
    if (!user || user->pw_gid != gid)
        return false;
    const QByteArray name = user->pw_name;
    const group* g = ::getgrgid(gid);
    if (!g || name != g->gr_name)
        return false;
    for (char** member = g->gr_mem; member && *member; ++member) {
        if (name != *member)
            return false;
    }
    return true;
}

QString writableByOthers(const struct stat& st, uid_t me, const QString& what)
{
    if (st.st_uid != 0 && st.st_uid != me)
        return what + QStringLiteral(" is van een andere gebruiker");
    if (st.st_mode & S_IWOTH)
        return what + QStringLiteral(" is door iedereen te veranderen");
    if ((st.st_mode & S_IWGRP) && !ownGroup(st.st_gid, st.st_uid))
        return what + QStringLiteral(" is door een groep te veranderen");
    return {};
}
} // namespace

QString ModuleTrust::refusal(const struct stat& file, const struct stat& folder, uid_t me)
{
    if (!S_ISREG(file.st_mode))
        return QStringLiteral("het is geen bestand");
    const QString why = writableByOthers(folder, me, QStringLiteral("de map"));
    return why.isEmpty() ? writableByOthers(file, me, QStringLiteral("het bestand")) : why;
}

QString ModuleTrust::refusal(const QString& path, uid_t me, QString& loadable)
{
    // The file a link leads to is the one loaded, so that file and its own folder are checked.
    loadable = QFileInfo(path).canonicalFilePath();
    if (loadable.isEmpty())
        return QStringLiteral("het is niet te lezen");
    struct stat file {};
    struct stat folder {};
    if (::stat(QFile::encodeName(loadable).constData(), &file) != 0 ||
        ::stat(QFile::encodeName(QFileInfo(loadable).path()).constData(), &folder) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return refusal(file, folder, me);
}
