#include "ProgramFolder.h"

#include <QCoreApplication>

namespace {
QString& overridden()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder::path()
{
    if (!overridden().isEmpty())
        return overridden();
    return QCoreApplication::applicationDirPath();
}

void ProgramFolder::setOverride(const QString& folder) { overridden() = folder; }

QString ProgramFolder::file(const QString& relative)
{
    QString base = path();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + relative;
}

QString ProgramFolder::scoreFile() { return file(QStringLiteral("Data/Rekenuil.sco")); }
