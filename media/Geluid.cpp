#include "Geluid.h"

#include "ProgramFolder.h"

#include <QFile>

QByteArray LaadGeluid(const QString& name)
{
    QFile file(ProgramFolder::file(QStringLiteral("Geluid/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return {};

    constexpr qint64 chunk = 1024;
    QByteArray sound;
    char buffer[chunk];
    for (;;) {
        const qint64 got = file.read(buffer, chunk);
        if (got < 0)
            return {};
        sound.append(buffer, got);
        if (got < chunk)
            break;
    }
    return sound;
}
