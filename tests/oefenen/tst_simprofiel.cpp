/*
 * Feeds small profile texts to SimProfiel::lees and checks both ways it can end: a filled profile,
 * or no profile and a message in the out parameter. Both tests write their text through schrijf,
 * which reuses one path in one temporary folder, so a text must be read before the next replaces
 * it. The faulty texts come from a table with the message expected for each.
 */
#include "SimProfiel.h"

#include <QTemporaryDir>
#include <QTest>

// A simulated child read from its file: every key taken, and a file with a fault refused with its
// file name and line, so that a child added without code cannot run on a value it did not mean.
class TstSimProfiel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void heelKind();
    void fouten_data();
    void fouten();

private:
    QString schrijf(const QByteArray& inhoud);
    QTemporaryDir map_;
};

QString TstSimProfiel::schrijf(const QByteArray& inhoud)
{
    const QString pad = map_.filePath(QStringLiteral("kind.kind"));
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    f.write(inhoud);
    // Leaving the function destroys f, which flushes and closes it, so the caller reads the whole
    // text.
    return pad;
}

void TstSimProfiel::heelKind()
{
    // Also covers the layout: a comment line, a comment after a value, an empty line, a key
    // without spaces around its =, and a name with a space in it.
    const QString pad = schrijf("# a child\nnaam = vergeet onthouden\nkans = 0.93   # plain\n\nkans.onthouden_in=0.15\n"
                                "kans.onthouden_uit = 0.9\nkans.onder = 0.8\nleren = 0.02\nvergeten = 0\n"
                                "slordig = 0.1\ngokt = 0.33\nbug = kleiner_van_groter\nbug.herstel = 0.05\n"
                                "sommen_per_dag = 8\n");
    QString fout;
    const std::optional<SimProfiel> p = SimProfiel::lees(pad, &fout);
    QVERIFY2(p, qPrintable(fout));
    QCOMPARE(p->naam, QStringLiteral("vergeet onthouden"));
    QCOMPARE(p->kans, 0.93);
    QCOMPARE(p->kansIn, 0.15);
    QCOMPARE(p->kansUit, 0.9);
    QCOMPARE(p->kansOnder, 0.8);
    QCOMPARE(p->leren, 0.02);
    // Zero is accepted here, while kans and kans.onder refuse it in fouten_data.
    QCOMPARE(p->vergeten, 0.0);
    QCOMPARE(p->slordig, 0.1);
    QCOMPARE(p->gokt, 0.33);
    QCOMPARE(p->bug, SimProfiel::Bug::KleinerVanGroter);
    QCOMPARE(p->bugHerstel, 0.05);
    QCOMPARE(p->sommenPerDag, 8);
}

void TstSimProfiel::fouten_data()
{
    QTest::addColumn<QByteArray>("inhoud");
    QTest::addColumn<QString>("melding"); // after "FILE:"
    QTest::newRow("onbekende sleutel") << QByteArray("naam = a\n# x\nkanz = 0.5\n")
                                       << QStringLiteral("3: unknown key \"kanz\"");
    QTest::newRow("kans 1") << QByteArray("naam = a\nkans = 1\n") << QStringLiteral("2: bad value \"1\" for kans");
    QTest::newRow("kans 0") << QByteArray("naam = a\nkans.onder = 0\n")
                            << QStringLiteral("2: bad value \"0\" for kans.onder");
    QTest::newRow("geen getal") << QByteArray("naam = a\nleren = veel\n")
                                << QStringLiteral("2: bad value \"veel\" for leren");
    QTest::newRow("deel boven 1") << QByteArray("naam = a\ngokt = 1.5\n")
                                  << QStringLiteral("2: bad value \"1.5\" for gokt");
    QTest::newRow("onbekende bug") << QByteArray("naam = a\nbug = telt_af\n")
                                   << QStringLiteral("2: bad value \"telt_af\" for bug");
    QTest::newRow("nul sommen per dag") << QByteArray("naam = a\nsommen_per_dag = 0\n")
                                        << QStringLiteral("2: bad value \"0\" for sommen_per_dag");
    QTest::newRow("zonder =") << QByteArray("naam = a\n\nkans 0.5\n") << QStringLiteral("3: expected \"key = value\"");
    // naam is required, even where the line that is there has a known key.
    QTest::newRow("zonder naam") << QByteArray("kans = 0.5\n") << QStringLiteral("1: no naam given");
}

void TstSimProfiel::fouten()
{
    QFETCH(QByteArray, inhoud);
    QFETCH(QString, melding);
    const QString pad = schrijf(inhoud);
    QString fout;
    QVERIFY(!SimProfiel::lees(pad, &fout));
    // The message is compared whole, path included, so a change of wording in lees must be made in
    // the table too.
    QCOMPARE(fout, pad + QLatin1Char(':') + melding);
}

QTEST_APPLESS_MAIN(TstSimProfiel)
#include "tst_simprofiel.moc"
