/*
 * Prints messages to stderr in the locale's encoding, each prefixed by foutRegel; a detail
 * spanning several lines is folded into one.
 */
#include "Melding.h"

#include <iostream>

QString foutRegel(const QString& regel)
{
    return QStringLiteral("rekenuil: ") + regel;
}

void meldFout(const QString& regel)
{
    std::cerr << foutRegel(regel).toLocal8Bit().constData() << std::endl;
}

void meldDetail(const QString& detail)
{
    std::cerr << foutRegel(QStringLiteral("  (") + detail.simplified() + QLatin1Char(')')).toLocal8Bit().constData()
              << std::endl;
}
