#pragma once

#include <QString>

// The scrolling window title: 30 blanks and the title, rotated left by one character a tick.
class Marquee {
public:
    void start(const QString& titel) { TitelTekst = QString(30, QLatin1Char(' ')) + titel; }
    const QString& tick()
    {
        if (!TitelTekst.isEmpty())
            TitelTekst = TitelTekst.mid(1) + TitelTekst.at(0);
        return TitelTekst;
    }

    QString TitelTekst;
};
