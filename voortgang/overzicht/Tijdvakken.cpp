/*
 * Converts calendar days to UTC milliseconds and cuts periods into parts for display. Moments are
 * made by `begin` from local midnight, after the counting has been done in dates, so a change of
 * the clocks does not shift a boundary. `van` finds the first day of a picked period, `bereik`
 * makes an export's bounds of it, and `deel` chooses between days, weeks and months.
 */
#include "Tijdvakken.h"

#include <QDateTime>
#include <QLocale>

QList<qint64> Tijdvakken::grenzen(QDate eerste, int aantal, int stap)
{
    QList<qint64> uit;
    for (int k = 0; k <= aantal; ++k)
        uit.append(begin(eerste.addDays(qint64(k) * stap)));
    return uit;
}

qint64 Tijdvakken::begin(QDate d)
{
    return QDateTime(d, QTime(0, 0)).toMSecsSinceEpoch();
}

QDate Tijdvakken::maandag(QDate d)
{
    // Qt numbers Monday 1 to Sunday 7: a Wednesday goes back 2 days, a Sunday 6, a Monday none.
    return d.addDays(1 - d.dayOfWeek());
}

QDate Tijdvakken::schooljaarBegin(QDate d)
{
    // 31 July 2026 gives 1 August 2025; a day later gives 1 August 2026.
    return QDate(d.month() >= 8 ? d.year() : d.year() - 1, 8, 1);
}

namespace {
// What the picker, a title and a sentence call each period, in the order of `perioden`.
struct Woorden {
    const char* keuze;
    const char* naam;
    const char* wanneer;
};
// The functions below index this with the enum's number, so a new `Periode` needs its row at the
// same place.
constexpr Woorden woorden[] = {{"Deze week", "deze week", "deze week"},
                               {"30 dagen", "de laatste 30 dagen", "in de laatste 30 dagen"},
                               {"Dit schooljaar", "dit schooljaar", "dit schooljaar"},
                               {"Alles", "alles", "sinds het begin"}};
} // namespace

QString Tijdvakken::naam(Periode p)
{
    return QString::fromUtf8(woorden[int(p)].naam);
}

QString Tijdvakken::keuze(Periode p)
{
    return QString::fromUtf8(woorden[int(p)].keuze);
}

QString Tijdvakken::wanneer(Periode p)
{
    return QString::fromUtf8(woorden[int(p)].wanneer);
}

QDate Tijdvakken::van(Periode p, QDate vandaag, QDate eerste)
{
    switch (p) {
    case Periode::DezeWeek:
        return maandag(vandaag);
    case Periode::DertigDagen:
        // Today is one of the 30 days, hence 29 back.
        return vandaag.addDays(-29);
    case Periode::Schooljaar:
        return schooljaarBegin(vandaag);
    case Periode::Alles:
        break;
    }
    // An invalid first day, or one after today, gives today, so the period never starts in the
    // future.
    return eerste.isValid() && eerste < vandaag ? eerste : vandaag;
}

::Periode Tijdvakken::bereik(Periode p, QDate vandaag)
{
    ::Periode uit;
    uit.naam = naam(p);
    // What is dated after today counts in "alles" alone: which day it was really given, no one knows.
    if (p != Periode::Alles) {
        // The first day of the record matters to "alles" alone, so an empty date will do here.
        uit.van = begin(van(p, vandaag, QDate()));
        uit.tot = begin(vandaag.addDays(1));
    }
    return uit;
}

QList<qint64> Tijdvakken::Indeling::momenten() const
{
    QList<qint64> uit;
    for (QDate d : begin)
        uit.append(Tijdvakken::begin(d));
    return uit;
}

Tijdvakken::Indeling Tijdvakken::deel(QDate van, QDate tot, int maxDagen, int maxWeken)
{
    Indeling i;
    // Both end days count: from Monday to the Sunday after it is 6 + 1 = 7 days.
    const qint64 dagen = van.daysTo(tot) + 1;
    if (dagen <= maxDagen) {
        i.per = QStringLiteral("per dag");
        for (QDate d = van; d <= tot; d = d.addDays(1)) {
            i.begin.append(d);
            i.labels.append(datum(d, true));
        }
        i.begin.append(tot.addDays(1));
        return i;
    }
    // Counts the calendar weeks touched, not days divided by seven: a Sunday and the Monday after
    // it are two weeks.
    if (maandag(van).daysTo(maandag(tot)) / 7 + 1 <= maxWeken) {
        i.per = QStringLiteral("per week");
        // A week that starts before the period is cut at its first day.
        for (QDate d = maandag(van); d <= tot; d = d.addDays(7)) {
            i.begin.append(std::max(d, van));
            i.labels.append(datum(std::max(d, van), true));
        }
        i.begin.append(tot.addDays(1));
        return i;
    }
    i.per = QStringLiteral("per maand");
    for (QDate d(van.year(), van.month(), 1); d <= tot; d = d.addMonths(1)) {
        // The first part starts at `van`, even halfway through a month; the label can use the
        // first of the month because it shows only month and year.
        i.begin.append(std::max(d, van));
        i.labels.append(QLocale(QLocale::Dutch).toString(d, QStringLiteral("MMM yyyy")));
    }
    i.begin.append(tot.addDays(1));
    return i;
}

QString Tijdvakken::datum(QDate d, bool kort)
{
    return QLocale(QLocale::Dutch).toString(d, kort ? QStringLiteral("d MMM") : QStringLiteral("d MMMM yyyy"));
}
