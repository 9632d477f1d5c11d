/*
 * Reduces simulated runs to the figures of one report line. `samen` takes medians over the runs
 * and pools their predictions for one AUC, and `regel` formats the result. `laagste` works on the
 * counts of a single run, one entry per sum.
 */
#include "SimUitslag.h"

#include <algorithm>

namespace {
// Sorts its own copy. With an even count it averages the middle two: 1, 2, 4, 9 gives 3.
double mediaan(QList<double> x)
{
    if (x.isEmpty())
        return 0;
    std::sort(x.begin(), x.end());
    const qsizetype m = x.size() / 2;
    return x.size() % 2 ? x.at(m) : (x.at(m - 1) + x.at(m)) / 2;
}

template <typename F> double mediaanVan(const QList<SimUitslag::Run>& runs, F veld)
{
    QList<double> x;
    for (const SimUitslag::Run& r : runs)
        x.append(veld(r));
    return mediaan(x);
}
} // namespace

double SimUitslag::laagste(const QList<int>& goedPerSom, const QList<int>& perSom, int venster)
{
    // Both lists run in step, so `perSom` needs at least as many entries as `goedPerSom`. An empty
    // list gives 1.
    const qsizetype n = goedPerSom.size();
    const qsizetype w = std::min<qsizetype>(venster, n);
    double laagst = 1;
    int goed = 0, alle = 0;
    for (qsizetype i = 0; i < n; ++i) {
        goed += goedPerSom.at(i);
        alle += perSom.at(i);
        // The sum that leaves the window is taken off, so each step costs the same whatever the
        // window. With right 3, 1, 2 out of 3, 2, 2 and a window of 2, the shares are 4/5 and 3/4:
        // the result is 0.75.
        if (i >= w) {
            goed -= goedPerSom.at(i - w);
            alle -= perSom.at(i - w);
        }
        if (i >= w - 1 && alle > 0)
            laagst = std::min(laagst, double(goed) / alle);
    }
    return laagst;
}

double SimUitslag::auc(QList<Voorspelling> v)
{
    std::sort(v.begin(), v.end(), [](const Voorspelling& a, const Voorspelling& b) { return a.kans < b.kans; });
    double rangSom = 0;
    long long pos = 0;
    for (qsizetype i = 0; i < v.size();) {
        qsizetype j = i;
        while (j < v.size() && v.at(j).kans == v.at(i).kans)
            ++j;
        // The tied group i..j-1 holds ranks i+1 to j, counted from 1; this is their mean.
        const double rang = (i + 1 + j) / 2.0;
        for (qsizetype k = i; k < j; ++k)
            if (v.at(k).goed) {
                rangSom += rang;
                ++pos;
            }
        i = j;
    }
    const long long neg = v.size() - pos;
    // Taking off the least rank sum `pos` right answers can have leaves the right-wrong pairs in
    // good order, ties as half. Right at 0.5 and 0.9, wrong at 0.2 and 0.5: ranks 2.5 + 4 - 3 =
    // 3.5, over 4 pairs 0.875. Without both outcomes there are no pairs, hence 0.5.
    return pos && neg ? (rangSom - pos * (pos + 1) / 2.0) / (double(pos) * neg) : 0.5;
}

SimUitslag::Regel SimUitslag::samen(const QList<Run>& gewoon, const QList<Run>& opMaat)
{
    Regel r;
    r.gewoon = mediaanVan(gewoon, [](const Run& x) { return x.meesterNa; });
    r.opMaat = mediaanVan(opMaat, [](const Run& x) { return x.meesterNa; });
    r.begin = mediaanVan(opMaat, [](const Run& x) { return x.begin; });
    r.laagste = mediaanVan(opMaat, [](const Run& x) { return x.laagste; });
    QList<Voorspelling> alle;
    for (const Run& x : opMaat)
        alle.append(x.voorspellingen);
    r.auc = auc(alle);
    return r;
}

QString SimUitslag::regel(const QString& naam, const Regel& r)
{
    return QStringLiteral("kind %1: ordinary %2 answers, to measure %3 answers, ratio %4, right first %5 % (first "
                          "200), lowest %6 % (any 20 sums), AUC %7")
        .arg(naam)
        .arg(r.gewoon, 0, 'f', 0)
        .arg(r.opMaat, 0, 'f', 0)
        .arg(r.verhouding(), 0, 'f', 2)
        .arg(100 * r.begin, 0, 'f', 1)
        .arg(100 * r.laagste, 0, 'f', 1)
        .arg(r.auc, 0, 'f', 3);
}
