#include "Tijdvakken.h"

#include <QDateTime>

#include <algorithm>

QDate Tijdvakken::dag(qint64 tijd)
{
    return QDateTime::fromMSecsSinceEpoch(tijd, Qt::LocalTime).date();
}

QList<int> Tijdvakken::perDag(const QList<qint64>& tijden, QDate laatste, int aantal)
{
    QList<int> uit(aantal, 0);
    const QDate eerste = laatste.addDays(1 - aantal);
    for (qint64 t : tijden) {
        const qint64 i = eerste.daysTo(dag(t));
        if (i >= 0 && i < aantal)
            ++uit[i];
    }
    return uit;
}

QDate Tijdvakken::maandag(QDate d)
{
    return d.addDays(1 - d.dayOfWeek());
}

double Tijdvakken::mediaan(QList<int> waarden)
{
    if (waarden.isEmpty())
        return -1;
    const qsizetype m = waarden.size() / 2;
    std::nth_element(waarden.begin(), waarden.begin() + m, waarden.end());
    if (waarden.size() % 2 == 1)
        return waarden.at(m);
    const int boven = waarden.at(m);
    const int onder = *std::max_element(waarden.begin(), waarden.begin() + m);
    return (double(onder) + boven) / 2;
}

QList<double> Tijdvakken::mediaanPerWeek(const QList<QPair<qint64, int>>& waarden, QDate laatste, int aantal)
{
    QList<QList<int>> weken(aantal);
    const QDate eerste = maandag(laatste).addDays(-7 * (aantal - 1));
    for (const auto& [t, w] : waarden) {
        const qint64 i = eerste.daysTo(dag(t));
        if (i >= 0 && i / 7 < aantal)
            weken[i / 7].append(w);
    }
    QList<double> uit;
    for (const QList<int>& week : weken)
        uit.append(mediaan(week));
    return uit;
}
