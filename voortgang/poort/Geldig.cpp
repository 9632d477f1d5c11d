#include "Geldig.h"

#include <QStringList>

namespace {
// "x IN (0, 1, ...)": exact whole numbers only, where a comparison would let 2.5 or a text through
// in SQLite, which keeps any value in any column.
QString een(const char* kolom, int van, int tot)
{
    QStringList waarden;
    for (int w = van; w <= tot; ++w)
        waarden << QString::number(w);
    return QStringLiteral("%1 IN (%2)").arg(QLatin1String(kolom), waarden.join(QStringLiteral(", ")));
}

// A text or a blob sorts after every number in SQLite, so a range keeps those out too.
QString tijd(const char* kolom)
{
    return QStringLiteral("%1 BETWEEN 0 AND %2").arg(QLatin1String(kolom)).arg(Geldig::maxTijd);
}

QString duur(const char* kolom)
{
    return QStringLiteral("%1 BETWEEN 0 AND 2147483647").arg(QLatin1String(kolom));
}

QString en(const QStringList& delen)
{
    return QLatin1Char('(') + delen.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// "x BETWEEN a AND b": a third of the cost of a list on every row a view reads; a text still falls
// outside, a fraction not (the views find that one in what they compute from it).
QString tussen(const char* kolom, int van, int tot)
{
    return QStringLiteral("%1 BETWEEN %2 AND %3").arg(QLatin1String(kolom)).arg(van).arg(tot);
}
} // namespace

QString Geldig::antwoordInIndex()
{
    return en({tijd("tijd"), tussen("kolom", 1, maxCijfers), tussen("onthouden_in", 0, 1), tussen("eerste", 0, 1),
               tussen("goed", 0, 1), tussen("gegeven", 0, 9), tussen("juist", 0, 9), duur("ms")});
}

QString Geldig::antwoord()
{
    return en({tijd("tijd"), een("cijfers", minCijfers, maxCijfers), een("kolom", 1, maxCijfers),
               QStringLiteral("kolom <= cijfers"), een("onthouden_in", 0, 1), een("onthouden_uit", 0, 1),
               een("eerste", 0, 1), een("goed", 0, 1), een("gegeven", 0, 9), een("juist", 0, 9), duur("ms"),
               QStringLiteral("plaats IN ('boven', 'onder')")});
}

QString Geldig::som()
{
    return en({tijd("tijd"), een("cijfers", minCijfers, maxCijfers), duur("punten"), duur("fouten"), duur("ms")});
}

QString Geldig::sessie()
{
    return en({tijd("begin"), QStringLiteral("(einde IS NULL OR %1)").arg(tijd("einde")),
               een("cijfers", minCijfers, maxCijfers)});
}

QString Geldig::sleutel()
{
    const QString hex = QStringLiteral("[0-9a-fA-F]");
    const auto blok = [&hex](int n) { return hex.repeated(n); };
    return QStringLiteral("(id GLOB '%1-%2-%3-%4-%5')").arg(blok(8), blok(4), blok(4), blok(4), blok(12));
}
