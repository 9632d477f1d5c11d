#pragma once

// What the score file tests share: the file format written out by hand, files read back and
// written, a look at what lies at a path, a fixture with a game folder and a folder elsewhere, and
// the save's outcome compared and shown whole.

#include "ScoreBestand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

inline bool operator==(const BewaarUitslag& a, const BewaarUitslag& b)
{
    return a.staat == b.staat && a.reden == b.reden;
}

inline char* toString(const BewaarUitslag& u)
{
    static constexpr const char* staten[] = {"Bewaard", "NietNodig", "Mislukt"};
    const QString tekst = QString::fromLatin1(staten[int(u.staat)]);
    return QTest::toString(u.reden.isEmpty() ? tekst : tekst + QStringLiteral(": ") + u.reden);
}

namespace ScoreBestandKit {

inline const BewaarUitslag bewaard{BewaarUitslag::Staat::Bewaard, {}};
inline const BewaarUitslag nietNodig{BewaarUitslag::Staat::NietNodig, {}};
inline BewaarUitslag mislukt(const char* reden)
{
    return {BewaarUitslag::Staat::Mislukt, QString::fromUtf8(reden)};
}

// One result in the file format, written out by hand.
inline QByteArray regels(const QByteArray& naam, int sommen, int cijfers, int punten)
{
    auto getal = [](int n) { return (n < 0 ? QByteArray() : QByteArray(" ")) + QByteArray::number(n) + " \r\n"; };
    return naam + "\r\n" + getal(sommen) + getal(cijfers) + getal(punten);
}

inline const QByteArray leegResultaat = regels("", 0, 0, 0);

// The example table: 9, 7 (B), 7 (C), 3, 1.
inline QByteArray voorbeeld()
{
    return regels("ANNA", 20, 4, 9) + regels("B", 9, 3, 7) + regels("C", 8, 5, 7) + regels("DIRK", 4, 4, 3) +
           regels("EMMA", 1, 3, 1);
}

inline QByteArray inhoud(const QString& path)
{
    if (const QFileInfo info(path); info.exists() && !info.isFile() && !info.isDir())
        return "<geen gewoon bestand>"; // a FIFO would not be read, but waited on
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
}

inline bool schrijf(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct Stempel {
    ino_t inode = 0;
    timespec mtime{};
    bool operator==(const Stempel& o) const
    {
        return inode == o.inode && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

inline Stempel stempel(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_ino, st.st_mtim};
}

inline const bool alsRoot = ::geteuid() == 0;

// What lies at a path, without following a link: its kind, permissions, owner and link target.
inline QString soort(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("<ontbreekt>");
    return QStringLiteral("%1 %2 %3 %4")
        .arg(st.st_mode, 0, 8)
        .arg(st.st_uid)
        .arg(st.st_nlink)
        .arg(QFile::symLinkTarget(path));
}

inline QStringList lijst(const QString& map)
{
    return QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A game folder with the table's path in it, emptied before each test, and a folder elsewhere
// for link targets.
struct Mappen {
    QTemporaryDir map;
    QTemporaryDir elders;
    QString pad = map.filePath(QStringLiteral("Rekenuil.sco"));

    // Empties both folders; false when they could not be made.
    bool leeg()
    {
        for (const QString& naam : lijst(map.path()))
            QFile::remove(map.filePath(naam)) || QDir(map.filePath(naam)).removeRecursively();
        for (const QString& naam : lijst(elders.path()))
            QFile::remove(elders.filePath(naam));
        return map.isValid() && elders.isValid();
    }
};

} // namespace ScoreBestandKit
