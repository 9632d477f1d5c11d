#pragma once

#include <QList>
#include <QString>

// The chart of the simulation as a PNG: against the effect of the hints, the share of right first answers
// with sums made to measure (left) and the answers until the weakest kind is mastered, as a share of the
// ordinary dealing's without hints (right).
struct SimGrafiek {
    struct Lijn {
        QString naam;
        QList<double> aandeel;    // per effect
        QList<double> verhouding; // per effect; < 0: not mastered within the run
    };
    QList<double> doelen; // the effects of the hints, k
    QList<Lijn> lijnen;
    double gekozen = 0; // the effect the goals are set at

    bool bewaar(const QString& pad) const;
};
