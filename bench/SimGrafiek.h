#pragma once

#include <QList>
#include <QString>

// The trade-off chart of the simulation as a PNG: against the target chance, the share of right first
// answers (left) and the answers until the carry is mastered, as a share of the ordinary dealing's (right).
struct SimGrafiek {
    struct Lijn {
        QString naam;
        QList<double> aandeel;    // per target
        QList<double> verhouding; // per target; < 0: not mastered within the run
    };
    QList<double> doelen;
    QList<Lijn> lijnen;
    double gekozen = 0; // the target the game uses

    bool bewaar(const QString& pad) const;
};
