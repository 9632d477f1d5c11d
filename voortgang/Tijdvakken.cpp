/*
 * Turns times in milliseconds into positions in a list of local days or weeks. The day and week
 * counts first lay out the period bounds with grenzen, then place each time between them with a
 * binary search, so the bounds must ascend. Nothing is kept between calls, and times outside the
 * asked span are left out.
 */
#include "Tijdvakken.h"

#include <QDateTime>

#include <algorithm>

QDate Tijdvakken::dag(qint64 tijd)
{
    return QDateTime::fromMSecsSinceEpoch(tijd, Qt::LocalTime).date();
}

QList<qint64> Tijdvakken::grenzen(QDate eerste, int aantal, int stap)
{
    QList<qint64> uit;
    for (int k = 0; k <= aantal; ++k)
        uit.append(QDateTime(eerste.addDays(qint64(k) * stap), QTime(0, 0)).toMSecsSinceEpoch());
    return uit;
}

namespace {
// The period that holds `tijd`, or -1 outside them all.
qsizetype periode(const QList<qint64>& grenzen, qint64 tijd)
{
    // With bounds 0, 10 and 20, time 10 lands in period 1, since a bound opens its period; 20 and
    // -5 both give -1.
    const qsizetype i = std::upper_bound(grenzen.begin(), grenzen.end(), tijd) - grenzen.begin() - 1;
    return i < grenzen.size() - 1 ? i : -1;
}
} // namespace

QList<int> Tijdvakken::perDag(const QList<qint64>& tijden, QDate laatste, int aantal)
{
    QList<int> uit(aantal, 0);
    const QList<qint64> dagen = grenzen(laatste.addDays(1 - aantal), aantal, 1);
    for (qint64 t : tijden)
        if (const qsizetype i = periode(dagen, t); i >= 0)
            ++uit[i];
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
    // Puts only the middle value in place, with nothing larger before it. For 4, 1, 3, 2 that is
    // 3; the largest before it is 2, so the median is 2.5.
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
    const QList<qint64> begin = grenzen(maandag(laatste).addDays(-7 * (aantal - 1)), aantal, 7);
    for (const auto& [t, w] : waarden)
        if (const qsizetype i = periode(begin, t); i >= 0)
            weken[i].append(w);
    QList<double> uit;
    for (const QList<int>& week : weken)
        uit.append(mediaan(week));
    return uit;
}
