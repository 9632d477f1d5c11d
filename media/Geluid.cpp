#include "Geluid.h"

#include "ProgramFolder.h"
#include "RegularFile.h"

#include <QFile>

QByteArray LaadGeluid(const QString& name)
{
    QFile file;
    if (RegularFile::openForReading(ProgramFolder::geluid(name), file) !=
        RegularFile::Open::Ok)
        return {};

    constexpr qint64 chunk = 1024;
    QByteArray sound;
    char buffer[chunk];
    for (;;) {
        const qint64 got = file.read(buffer, chunk);
        if (got < 0 || sound.size() + got > maxGeluidBytes)
            return {};
        sound.append(buffer, got);
        if (got < chunk)
            break;
    }
    return sound;
}
