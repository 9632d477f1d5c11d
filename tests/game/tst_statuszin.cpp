/*
 * Checks the wording and layout of a status sentence built around two counts. Each data row gives
 * the counts and the expected text pieces; a separate test checks that pieces and numbers follow
 * one another with equal gaps.
 */
#include "StatusZin.h"

#include <QTest>

class TstStatusZin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void teksten_data();
    void teksten();
    void sluitAaneen();
};

void TstStatusZin::teksten_data()
{
    QTest::addColumn<int>("sommen");
    QTest::addColumn<int>("punten");
    QTest::addColumn<QString>("zin");
    // Zero takes the plural.
    QTest::newRow("na het laden") << 0 << 0
                                  << QStringLiteral("Er werden reeds|sommen juist opgelost. Je behaalde al|punten.");
    QTest::newRow("een en een") << 1 << 1 << QStringLiteral("Er werd reeds|som juist opgelost. Je behaalde al|punt.");
    // Unequal counts show that each piece follows its own count.
    QTest::newRow("een som, vijf punten")
        << 1 << 5 << QStringLiteral("Er werd reeds|som juist opgelost. Je behaalde al|punten.");
    QTest::newRow("twee sommen, een punt")
        << 2 << 1 << QStringLiteral("Er werden reeds|sommen juist opgelost. Je behaalde al|punt.");
    // Only exactly 1 is singular, not every number ending in 1.
    QTest::newRow("elf") << 11 << 11
                         << QStringLiteral("Er werden reeds|sommen juist opgelost. Je behaalde al|punten.");
}

void TstStatusZin::teksten()
{
    QFETCH(int, sommen);
    QFETCH(int, punten);
    QFETCH(QString, zin);
    QCOMPARE(StatusZin::lbl04(sommen) + QLatin1Char('|') + StatusZin::lbl01(sommen) + QLatin1Char('|') +
                 StatusZin::lbl03(punten),
             zin);
}

void TstStatusZin::sluitAaneen()
{
    // With gap 120: 3060 - 120 = 2940, 3060 + 200 + 120 = 3380, 3380 + 3000 + 120 = 6500, 6500 +
    // 300 + 120 = 6920.
    const auto p = StatusZin::plaatsen(3060, 200, 3000, 300, 120);
    QCOMPARE(p.lbl04Rechts, 2940);
    QCOMPARE(p.lbl01X, 3380);
    QCOMPARE(p.lblScore3X, 6500);
    QCOMPARE(p.lbl03X, 6920);
}

QTEST_APPLESS_MAIN(TstStatusZin)
#include "tst_statuszin.moc"
