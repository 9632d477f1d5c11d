/*
 * Decides from ownership, mode bits and access control lists whether a module file may be loaded,
 * and answers with a Dutch reason or an empty string. The path overload of refusal resolves links,
 * stats the file and its folder, then runs the mode check on both before the list check on both.
 * The first reason found wins. ownGroup serves both checks, so a group is judged alike in mode
 * bits and in a list.
 */
#include "ModuleTrust.h"

#include <QFile>
#include <QFileInfo>

#include <acl/libacl.h>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>

#include <memory>

namespace {
// A group that only its owner is in (a user private group) lets nobody else write.
bool ownGroup(gid_t gid, uid_t owner)
{
    const passwd* user = ::getpwuid(owner);
    if (!user || user->pw_gid != gid)
        return false;
    const QByteArray name = user->pw_name;
    const group* g = ::getgrgid(gid);
    // The group must bear the owner's name too: user jan whose primary group is users fails here,
    // because users is not jan.
    if (!g || name != g->gr_name)
        return false;
    // The member list ends with a null pointer; it may be empty or name the owner, but one other
    // name fails the group.
    for (char** member = g->gr_mem; member && *member; ++member) {
        if (name != *member)
            return false;
    }
    return true;
}

QString writableByOthers(const struct stat& st, uid_t me, const QString& what)
{
    // An owner can change the mode at will, so a foreign owner is refused whatever the bits say.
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
    // Write access to the folder is enough to replace the file, so strict bits on the file alone
    // do not suffice.
    const QString why = writableByOthers(folder, me, QStringLiteral("de map"));
    return why.isEmpty() ? writableByOthers(file, me, QStringLiteral("het bestand")) : why;
}

QString ModuleTrust::aclRefusal(const QString& path, const struct stat& st, const QString& what)
{
    const std::unique_ptr<void, decltype(&acl_free)> lijst(
        acl_get_file(QFile::encodeName(path).constData(), ACL_TYPE_ACCESS), acl_free);
    // A file system without lists has nothing beyond the mode bits.
    if (!lijst)
        return errno == ENOTSUP ? QString() : what + QStringLiteral(" heeft een ACL die niet te lezen is");
    const auto acl = static_cast<acl_t>(lijst.get());
    // A named entry grants only what the mask lets through.
    bool maskSchrijft = true;
    acl_entry_t entry;
    // The mask is looked up in a pass of its own, so the pass below does not depend on the order
    // of the entries. Without a mask entry maskSchrijft stays true and the entries count in full.
    for (int welke = ACL_FIRST_ENTRY; acl_get_entry(acl, welke, &entry) == 1; welke = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        acl_permset_t rechten;
        if (acl_get_tag_type(entry, &tag) == 0 && tag == ACL_MASK && acl_get_permset(entry, &rechten) == 0)
            maskSchrijft = acl_get_perm(rechten, ACL_WRITE) == 1;
    }
    for (int welke = ACL_FIRST_ENTRY; acl_get_entry(acl, welke, &entry) == 1; welke = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        acl_permset_t rechten;
        if (acl_get_tag_type(entry, &tag) != 0 || acl_get_permset(entry, &rechten) != 0)
            return what + QStringLiteral(" heeft een ACL die niet te lezen is");
        if (acl_get_perm(rechten, ACL_WRITE) != 1)
            continue;
        const std::unique_ptr<void, decltype(&acl_free)> wie(acl_get_qualifier(entry), acl_free);
        switch (tag) {
        // With owner 1000, an entry user:1001:rw- is refused under mask rw- but passes under mask
        // r--.
        case ACL_USER:
            if (maskSchrijft && wie && *static_cast<uid_t*>(wie.get()) != st.st_uid)
                return what + QStringLiteral(" laat via een ACL een andere gebruiker schrijven");
            break;
        case ACL_GROUP:
            if (maskSchrijft && wie && !ownGroup(*static_cast<gid_t*>(wie.get()), st.st_uid))
                return what + QStringLiteral(" laat via een ACL een groep schrijven");
            break;
        case ACL_GROUP_OBJ:
            // With a list, the mode's group bits show the mask; the file's own group is this entry.
            if (maskSchrijft && !ownGroup(st.st_gid, st.st_uid))
                return what + QStringLiteral(" is door een groep te veranderen");
            break;
        // The mask does not limit this entry, so maskSchrijft is not asked.
        case ACL_OTHER:
            return what + QStringLiteral(" is door iedereen te veranderen");
        default:
            break;
        }
    }
    return {};
}

// loadable is filled before the checks, so it can hold a path on refusal too: the returned reason
// decides.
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
    const QString why = refusal(file, folder, me);
    if (!why.isEmpty())
        return why;
    const QString map = aclRefusal(QFileInfo(loadable).path(), folder, QStringLiteral("de map"));
    return map.isEmpty() ? aclRefusal(loadable, file, QStringLiteral("het bestand")) : map;
}
