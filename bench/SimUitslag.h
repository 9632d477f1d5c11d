#pragma once

#include <QList>
#include <QString>

// The figures of simulated runs: per run, and the medians over runs as one line.
namespace SimUitslag {
struct Voorspelling {
    double kans;
    bool goed;
};

struct Run {
    int meesterNa = -1; // first answers until the weakest kind is mastered
    double begin = 0;   // share right of the first 200 first answers
    double laagste = 1; // lowest share right over any 20 sums in a row
    QList<Voorspelling> voorspellingen;
};

struct Regel {
    double gewoon = 0, opMaat = 0; // medians of answers to mastery
    double begin = 0, laagste = 0; // medians, sums made to measure
    double auc = 0.5;              // sums made to measure, over every run's predictions
    double verhouding() const { return gewoon > 0 ? opMaat / gewoon : 1; }
};

// The lowest share right over any `venster` sums in a row; over all of them when there are fewer.
double laagste(const QList<int>& goedPerSom, const QList<int>& perSom, int venster);
// Area under the ROC curve by ranks, ties sharing their mean rank.
double auc(QList<Voorspelling> v);
Regel samen(const QList<Run>& gewoon, const QList<Run>& opMaat);
// "kind NAME: ordinary A answers, to measure B answers, ratio R, right first P % (first 200), lowest Q %
// (any 20 sums), AUC U"
QString regel(const QString& naam, const Regel& r);
} // namespace SimUitslag
