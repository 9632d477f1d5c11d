#include "Overzicht.h"
#include "Tijdvakken.h"

#include <QDateTime>
#include <QTest>

#include <ctime>

// Days, weeks and periods of the family's own calendar (Amsterdam here), across midnight, New Year
// and the changes to and from summer time; the school year from 1 August; the forgotten-carry rule.
class TstTijdvakken : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dagen_data();
    void dagen();
    void perioden_data();
    void perioden();
    void weken();
    void schooljaar_data();
    void schooljaar();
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
    // Among the bounds of the three days around it, it falls on its own day only.
    const QList<qint64> g = Tijdvakken::grenzen(dag.addDays(-1), 3, 1);
    QVERIFY(g.at(0) < g.at(1) && g.at(1) < g.at(2) && g.at(2) < g.at(3));
    QVERIFY2(g.at(1) <= tijd && tijd < g.at(2), qPrintable(QString::number(tijd)));
    // The days the views show are the same days.
    const Tijdvakken::Indeling i = Tijdvakken::deel(dag.addDays(-1), dag.addDays(1), 31, 60);
    QCOMPARE(i.momenten(), g);
    QCOMPARE(i.per, QStringLiteral("per dag"));
}

void TstTijdvakken::perioden_data()
{
    QTest::addColumn<int>("periode");
    QTest::addColumn<QDate>("vandaag");
    QTest::addColumn<QDate>("eerste");
    QTest::addColumn<QDate>("van");
    QTest::addColumn<QString>("per");
    const int week = int(Tijdvakken::Periode::DezeWeek), dertig = int(Tijdvakken::Periode::DertigDagen),
              jaar = int(Tijdvakken::Periode::Schooljaar), alles = int(Tijdvakken::Periode::Alles);
    QTest::newRow("week: zondag") << week << QDate(2024, 3, 31) << QDate() << QDate(2024, 3, 25) << "per dag";
    QTest::newRow("week: maandag") << week << QDate(2024, 4, 1) << QDate() << QDate(2024, 4, 1) << "per dag";
    QTest::newRow("week over nieuwjaar") << week << QDate(2025, 1, 2) << QDate() << QDate(2024, 12, 30) << "per dag";
    QTest::newRow("30 dagen, vandaag meegeteld")
        << dertig << QDate(2024, 3, 31) << QDate() << QDate(2024, 3, 2) << "per dag";
    QTest::newRow("schooljaar: 31 juli") << jaar << QDate(2024, 7, 31) << QDate() << QDate(2023, 8, 1) << "per week";
    QTest::newRow("schooljaar: 1 augustus") << jaar << QDate(2024, 8, 1) << QDate() << QDate(2024, 8, 1) << "per dag";
    QTest::newRow("schooljaar: januari") << jaar << QDate(2025, 1, 15) << QDate() << QDate(2024, 8, 1) << "per week";
    QTest::newRow("alles: twee jaar") << alles << QDate(2024, 4, 15) << QDate(2022, 4, 20) << QDate(2022, 4, 20)
                                      << "per maand";
    QTest::newRow("alles: niets gespeeld") << alles << QDate(2024, 4, 15) << QDate() << QDate(2024, 4, 15) << "per dag";
}

void TstTijdvakken::perioden()
{
    QFETCH(int, periode);
    QFETCH(QDate, vandaag);
    QFETCH(QDate, eerste);
    QFETCH(QDate, van);
    QFETCH(QString, per);
    QCOMPARE(Tijdvakken::van(Tijdvakken::Periode(periode), vandaag, eerste), van);
    const Tijdvakken::Indeling i = Tijdvakken::deel(van, vandaag, 31, 60);
    QCOMPARE(i.per, per);
    // The parts cover the period without a gap, the first from its first day, the last up to today.
    QCOMPARE(i.begin.size(), i.labels.size() + 1);
    QCOMPARE(i.begin.first(), van);
    QCOMPARE(i.begin.last(), vandaag.addDays(1));
    for (int k = 0; k + 1 < i.begin.size(); ++k)
        QVERIFY(i.begin.at(k) < i.begin.at(k + 1));
}

void TstTijdvakken::weken()
{
    // A week across New Year is one week: Monday 30 December 2024 to Sunday 5 January 2025.
    const Tijdvakken::Indeling i = Tijdvakken::deel(QDate(2024, 12, 25), QDate(2025, 1, 8), 0, 26);
    QCOMPARE(i.per, QStringLiteral("per week"));
    QCOMPARE(i.begin, (QList<QDate>{QDate(2024, 12, 25), QDate(2024, 12, 30), QDate(2025, 1, 6), QDate(2025, 1, 9)}));
    QCOMPARE(i.labels.at(1), QStringLiteral("30 dec."));
    // Sunday 31 March (summer time from 02:00) ends the week of Monday 25 March; Monday 1 April starts one.
    const QList<qint64> m = Tijdvakken::deel(QDate(2024, 3, 25), QDate(2024, 4, 2), 0, 26).momenten();
    QVERIFY(utc("2024-03-31T21:30:00Z") < m.at(1));  // Sunday 23:30 at home
    QVERIFY(utc("2024-03-31T22:30:00Z") >= m.at(1)); // Monday 00:30
    QCOMPARE(m.at(1) - m.at(0), qint64(7 * 24 - 1) * 3600 * 1000);
}

void TstTijdvakken::schooljaar_data()
{
    QTest::addColumn<QDate>("dag");
    QTest::addColumn<QDate>("begin");
    QTest::newRow("1 augustus") << QDate(2024, 8, 1) << QDate(2024, 8, 1);
    QTest::newRow("31 juli") << QDate(2024, 7, 31) << QDate(2023, 8, 1);
    QTest::newRow("oudjaar") << QDate(2024, 12, 31) << QDate(2024, 8, 1);
    QTest::newRow("nieuwjaar") << QDate(2025, 1, 1) << QDate(2024, 8, 1);
}

void TstTijdvakken::schooljaar()
{
    QFETCH(QDate, dag);
    QTEST(Tijdvakken::schooljaarBegin(dag), "begin");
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
