#pragma once

#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// Whether code in a file may be loaded into the program: only when no other user can have laid it
// there or can change it. The file and the folder it lies in must belong to root or to the user the
// program runs as, and be writable by nobody else: not by others, and by their group only when that
// group is the owner's own group with no other members. An access control list (setfacl) may grant
// more than the mode bits show: no entry in it may let anyone but the owner write.
namespace ModuleTrust {
// Why the file with status `file`, in a folder with status `folder`, may not be loaded by the user
// `me`, in Dutch; empty when it may.
QString refusal(const struct stat& file, const struct stat& folder, uid_t me);
// Why the access control list of the file or folder at `path`, with status `st`, lets someone other than
// its owner write, in Dutch, starting with `what`; empty when it does not or has no list beyond the mode.
QString aclRefusal(const QString& path, const struct stat& st, const QString& what);
// The same for the file at `path`, its links followed, and its list and its folder's; `loadable` is set
// to the path to open.
QString refusal(const QString& path, uid_t me, QString& loadable);
} // namespace ModuleTrust
