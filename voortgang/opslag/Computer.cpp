#include "Computer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSysInfo>

QString Computer::sleutelVan(const QByteArray& machineId)
{
    const QByteArray id = machineId.trimmed();
    if (id.isEmpty())
        return {};
    // Salted with our name, as machine-id(5) asks: the raw id must not leave the computer.
    return QString::fromLatin1(QCryptographicHash::hash("rekenuil:" + id, QCryptographicHash::Sha256).toHex().left(32));
}

QString Computer::sleutel()
{
    static const QString sleutel = [] {
        QFile f(QStringLiteral("/etc/machine-id"));
        QString s = f.open(QIODevice::ReadOnly) ? sleutelVan(f.read(256)) : QString();
        // A container without a machine id still needs a stable name.
        if (s.isEmpty())
            s = sleutelVan(QSysInfo::machineUniqueId() + QSysInfo::machineHostName().toUtf8());
        return s.isEmpty() ? QStringLiteral("onbekend") : s;
    }();
    return sleutel;
}
