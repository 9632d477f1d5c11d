#pragma once

#include <QString>

#include <limits>

// The stretch of time an export covers: UTC milliseconds from `van` up to, not including, `tot`, and
// the words that name it for the reader ("deze week", "alles").
struct Periode {
    qint64 van = std::numeric_limits<qint64>::min();
    qint64 tot = std::numeric_limits<qint64>::max();
    QString naam = QStringLiteral("alles");
};
