#pragma once

#include <QImage>
#include <QList>

// One frame of the mascot: the whole picture as it shows, and how long it shows.
struct Beeld {
    QImage plaatje;
    qint32 duurMs = 0;
};

// The mascot's frames in their order; index k is the frame that HuidigFrame k shows.
using BeeldRij = QList<Beeld>;
