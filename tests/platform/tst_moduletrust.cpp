// Which files the program may load code from: only a regular file that no other user can have laid
// there or changed, in a folder no other user can write to.
#include "ModuleTrust.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <unistd.h>

namespace {
constexpr uid_t me = 4711;
constexpr uid_t stranger = 4712;
// A group id with no group behind it: nothing shows it is anyone's own group.
constexpr gid_t shared = 4713;

// Runs a tool; false when it is not there or fails.
bool run(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct stat status(mode_t type, mode_t mode, uid_t owner, gid_t group = shared)
{
    struct stat st {};
    st.st_mode = type | mode;
    st.st_uid = owner;
    st.st_gid = group;
    return st;
}
} // namespace

class TstModuleTrust : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusal_data()
    {
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<uint>("fileOwner");
        QTest::addColumn<uint>("fileGroup");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<uint>("folderOwner");
        QTest::addColumn<QString>("said"); // empty: it may be loaded

        const QString ok;
        QTest::newRow("own file, own folder") << 0755 << uint(me) << uint(shared) << 0700 << uint(me) << ok;
        QTest::newRow("installed: root's file and folder") << 0644 << 0u << 0u << 0755 << 0u << ok;
        QTest::newRow("own file in root's folder") << 0755 << uint(me) << uint(shared) << 0755 << 0u << ok;
        QTest::newRow("file of another user")
            << 0755 << uint(stranger) << uint(shared) << 0755 << uint(me) << "het bestand is van een andere gebruiker";
        QTest::newRow("folder of another user")
            << 0755 << uint(me) << uint(shared) << 0755 << uint(stranger) << "de map is van een andere gebruiker";
        QTest::newRow("world-writable folder")
            << 0755 << uint(me) << uint(shared) << 0777 << uint(me) << "de map is door iedereen te veranderen";
        // The sticky bit keeps others from replacing the file, not from laying one there first.
        QTest::newRow("shared temporary folder")
            << 0755 << uint(me) << uint(shared) << 01777 << 0u << "de map is door iedereen te veranderen";
        QTest::newRow("world-writable file")
            << 0757 << uint(me) << uint(shared) << 0755 << uint(me) << "het bestand is door iedereen te veranderen";
        QTest::newRow("group-writable file")
            << 0775 << uint(me) << uint(shared) << 0755 << uint(me) << "het bestand is door een groep te veranderen";
        QTest::newRow("group-writable folder")
            << 0755 << uint(me) << uint(shared) << 0775 << uint(me) << "de map is door een groep te veranderen";
        // Root's group on Debian has no other members: a group-writable file of root's stays root's.
        QTest::newRow("group-writable, the owner's own group") << 0775 << 0u << 0u << 0755 << 0u << ok;
    }

    void refusal()
    {
        QFETCH(int, fileMode);
        QFETCH(uint, fileOwner);
        QFETCH(uint, fileGroup);
        QFETCH(int, folderMode);
        QFETCH(uint, folderOwner);
        QFETCH(QString, said);
        if (QByteArray(QTest::currentDataTag()).startsWith("group-writable, the owner's own")) {
            const group* root = ::getgrgid(0);
            QVERIFY2(root && (!root->gr_mem || !*root->gr_mem), "root's group has members on this machine");
        }
        const struct stat file = status(S_IFREG, mode_t(fileMode), uid_t(fileOwner), gid_t(fileGroup));
        const struct stat folder = status(S_IFDIR, mode_t(folderMode), uid_t(folderOwner));
        QCOMPARE(ModuleTrust::refusal(file, folder, me), said);
    }

    void notAFile()
    {
        const struct stat folder = status(S_IFDIR, 0700, me);
        QCOMPARE(ModuleTrust::refusal(status(S_IFIFO, 0600, me), folder, me), QStringLiteral("het is geen bestand"));
        QCOMPARE(ModuleTrust::refusal(status(S_IFDIR, 0700, me), folder, me), QStringLiteral("het is geen bestand"));
    }

    // The list itself is read: a written ACL entry shows in the mode only as the mask, which the mode
    // check excuses as the owner's private group.
    void acl_data()
    {
        QTest::addColumn<QString>("on");    // "module" or "folder": what setfacl is run on
        QTest::addColumn<QString>("entry"); // setfacl -m
        QTest::addColumn<QString>("said");  // empty: it may be loaded
        QTest::newRow("another user may write the module")
            << "module"
            << "u:4712:rw"
            << "het bestand laat via een ACL een andere gebruiker schrijven";
        QTest::newRow("another user may write the folder") << "folder"
                                                           << "u:4712:rwx"
                                                           << "de map laat via een ACL een andere gebruiker schrijven";
        QTest::newRow("a group may write the module") << "module"
                                                      << "g:4713:rw"
                                                      << "het bestand laat via een ACL een groep schrijven";
        QTest::newRow("a group may write the folder") << "folder"
                                                      << "g:4713:rwx"
                                                      << "de map laat via een ACL een groep schrijven";
        QTest::newRow("another user may read the module") << "module"
                                                          << "u:4712:r"
                                                          << "";
        QTest::newRow("another user may enter the folder") << "folder"
                                                           << "u:4712:rx"
                                                           << "";
        // The mask decides what a named entry grants.
        QTest::newRow("write held back by the mask") << "module"
                                                     << "u:4712:rw,m::r"
                                                     << "";
    }

    void acl()
    {
        QFETCH(QString, on);
        QFETCH(QString, entry);
        QFETCH(QString, said);
        const QString setfacl = QStandardPaths::findExecutable(QStringLiteral("setfacl"));
        if (setfacl.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("setfacl is missing (Debian package acl)");
            QSKIP("setfacl is missing (Debian package acl)");
        }
        QTemporaryDir root;
        // Open to everyone for reading, so that another user could reach the module at all.
        const QString folder = root.filePath(QStringLiteral("lib"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::ExeOther));
        QVERIFY(QFile::setPermissions(root.path(), QFile::permissions(folder)));
        const QString module = folder + QStringLiteral("/rekenuil-geluid.so");
        QFile f(module);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(
            QFile::setPermissions(module, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        QString loadable;
        QCOMPARE(ModuleTrust::refusal(module, ::geteuid(), loadable), QString());
        const QString target = on == QLatin1String("module") ? module : folder;
        if (!run(setfacl, {QStringLiteral("-m"), entry, target})) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("this file system keeps no access control lists");
            QSKIP("this file system keeps no access control lists");
        }
        QCOMPARE(ModuleTrust::refusal(module, ::geteuid(), loadable), said);
        // Run as root, the test can try the list for real: whatever it refuses, that other user could
        // indeed write; what it lets through, that user could not.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (::geteuid() == 0 && !setpriv.isEmpty() && entry.startsWith(QLatin1String("u:"))) {
            const bool kan =
                run(setpriv, {QStringLiteral("--reuid=4712"), QStringLiteral("--regid=4713"),
                              QStringLiteral("--clear-groups"), QStringLiteral("test"), QStringLiteral("-w"), target});
            QCOMPARE(kan, !said.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TstModuleTrust)
#include "tst_moduletrust.moc"
