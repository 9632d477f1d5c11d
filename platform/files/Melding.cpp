#include "Melding.h"

#include <iostream>

void meldFout(const QString& regel)
{
    std::cerr << "rekenuil: " << regel.toLocal8Bit().constData() << std::endl;
}

void meldDetail(const QString& detail)
{
    std::cerr << "rekenuil:   (" << detail.simplified().toLocal8Bit().constData() << ")" << std::endl;
}
