#include "Overzicht.h"
#include "Tijdvakken.h"

#include <QDateTime>
#include <QTest>

#include <ctime>

// Days and weeks of the family's own calendar (Amsterdam here), across midnight and the changes to
// and from summer time; the median; the forgotten-carry rule.
class TstTijdvakken : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dagen_data();
    void dagen();
    void weken();
    void mediaan_data();
    void mediaan();
    void onthoudenVergeten_data();
    void onthoudenVergeten();
};

namespace {
qint64 utc(const char* iso)
{
    return QDateTime::fromString(QLatin1String(iso), Qt::ISODate).toMSecsSinceEpoch();
}
} // namespace

void TstTijdvakken::initTestCase()
{
    qputenv("TZ", "Europe/Amsterdam");
    ::tzset();
}

void TstTijdvakken::dagen_data()
{
    QTest::addColumn<qint64>("tijd");
    QTest::addColumn<QDate>("dag");
    // Winter: UTC+1. 23:30 UTC is already the next day at home.
    QTest::newRow("voor middernacht") << utc("2024-01-10T22:59:59Z") << QDate(2024, 1, 10);
    QTest::newRow("na middernacht") << utc("2024-01-10T23:00:00Z") << QDate(2024, 1, 11);
    // 31 March 2024 has 23 hours: from 23:00 UTC the day before to 22:00 UTC.
    QTest::newRow("zomertijd: eerste uur") << utc("2024-03-30T23:00:00Z") << QDate(2024, 3, 31);
    QTest::newRow("zomertijd: na de sprong") << utc("2024-03-31T01:30:00Z") << QDate(2024, 3, 31);
    QTest::newRow("zomertijd: laatste minuut") << utc("2024-03-31T21:59:00Z") << QDate(2024, 3, 31);
    QTest::newRow("zomertijd: volgende dag") << utc("2024-03-31T22:00:00Z") << QDate(2024, 4, 1);
    // 27 October 2024 has 25 hours: from 22:00 UTC the day before to 23:00 UTC.
    QTest::newRow("wintertijd: eerste uur") << utc("2024-10-26T22:00:00Z") << QDate(2024, 10, 27);
    QTest::newRow("wintertijd: het dubbele uur") << utc("2024-10-27T01:30:00Z") << QDate(2024, 10, 27);
    QTest::newRow("wintertijd: laatste minuut") << utc("2024-10-27T22:59:00Z") << QDate(2024, 10, 27);
    QTest::newRow("wintertijd: volgende dag") << utc("2024-10-27T23:00:00Z") << QDate(2024, 10, 28);
}

void TstTijdvakken::dagen()
{
    QFETCH(qint64, tijd);
    QFETCH(QDate, dag);
    QCOMPARE(Tijdvakken::dag(tijd), dag);
    // In the buckets of the three days around it, it counts on its own day only.
    QCOMPARE(Tijdvakken::perDag({tijd}, dag.addDays(1), 3), (QList<int>{0, 1, 0}));
    QCOMPARE(Tijdvakken::perDag({tijd}, dag.addDays(-1), 3), (QList<int>{0, 0, 0}));
}

void TstTijdvakken::weken()
{
    // Sunday 31 March (summer time from 02:00) ends the week of Monday 25 March; Monday 1 April starts one.
    const QList<QPair<qint64, int>> waarden{{utc("2024-03-24T23:30:00Z"), 100},   // Monday 00:30 at home
                                            {utc("2024-03-31T21:30:00Z"), 300},   // Sunday 23:30
                                            {utc("2024-03-31T22:30:00Z"), 5000},  // Monday 00:30
                                            {utc("2024-03-24T22:30:00Z"), 9000}}; // Sunday 23:30, the week before
    QCOMPARE(Tijdvakken::maandag(QDate(2024, 3, 31)), QDate(2024, 3, 25));
    QCOMPARE(Tijdvakken::mediaanPerWeek(waarden, QDate(2024, 4, 2), 3), (QList<double>{9000, 200, 5000}));
}

void TstTijdvakken::mediaan_data()
{
    QTest::addColumn<QList<int>>("waarden");
    QTest::addColumn<double>("mediaan");
    QTest::newRow("geen") << QList<int>{} << -1.0;
    QTest::newRow("een") << QList<int>{7} << 7.0;
    QTest::newRow("oneven") << QList<int>{9, 1, 5} << 5.0;
    QTest::newRow("even") << QList<int>{4, 1, 3, 100} << 3.5;
}

void TstTijdvakken::mediaan()
{
    QFETCH(QList<int>, waarden);
    QTEST(Tijdvakken::mediaan(waarden), "mediaan");
}

void TstTijdvakken::onthoudenVergeten_data()
{
    QTest::addColumn<int>("gegeven");
    QTest::addColumn<int>("juist");
    QTest::addColumn<bool>("in");
    QTest::addColumn<bool>("vergeten");
    QTest::newRow("een meer") << 7 << 6 << true << true;
    QTest::newRow("een minder") << 5 << 6 << true << true;
    QTest::newRow("9 wordt 0: een meer rond de tien") << 0 << 9 << true << true;
    QTest::newRow("1 wordt 0: een minder") << 0 << 1 << true << true;
    QTest::newRow("twee ernaast") << 8 << 6 << true << false;
    QTest::newRow("zonder onthouden") << 7 << 6 << false << false;
    QTest::newRow("goed") << 6 << 6 << true << false;
}

void TstTijdvakken::onthoudenVergeten()
{
    QFETCH(int, gegeven);
    QFETCH(int, juist);
    QFETCH(bool, in);
    QTEST(Overzicht::onthoudenVergeten(gegeven, juist, in), "vergeten");
}

QTEST_GUILESS_MAIN(TstTijdvakken)
#include "tst_tijdvakken.moc"
