/*
 * Checks the answer log's CSV export, from the quoting of a single field up to whole files
 * compared byte for byte. The file tests each make their own temporary folder, so they share no
 * state and can run in any order. A record is written through Schrijver or seeded by OpslagKit,
 * exported by CsvExport::exporteer, and judged by both the returned result and what is then on
 * disk.
 */
#include "CsvExport.h"
#include "OpslagKit.h"
#include "Schrijver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The learning record as CSV: quoting by RFC 4180, the whole record or one child, and a file that
// cannot be written.
class TstCsv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void veld_data();
    void veld();
    void hetHeleBestand();
    void nietTeSchrijven_data();
    void nietTeSchrijven();
    void beschadigd();
};

void TstCsv::veld_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QByteArray>("csv");
    QTest::newRow("gewoon") << "ANNA" << QByteArray("ANNA");
    QTest::newRow("leeg") << "" << QByteArray("");
    QTest::newRow("spaties blijven") << " AN NA " << QByteArray(" AN NA ");
    QTest::newRow("komma") << "JAN, PIET" << QByteArray("\"JAN, PIET\"");
    // The quotes inside are doubled and the whole field is wrapped: DE "BAAS" becomes "DE
    // ""BAAS""".
    QTest::newRow("aanhalingsteken") << "DE \"BAAS\"" << QByteArray("\"DE \"\"BAAS\"\"\"");
    QTest::newRow("regeleinde") << "A\nB" << QByteArray("\"A\nB\"");
    QTest::newRow("CR LF") << "A\r\nB" << QByteArray("\"A\r\nB\"");
    // The column holds bytes, not text, so the encoding is fixed too: Ë must come out as the two
    // bytes C3 8B.
    QTest::newRow("UTF-8") << "ZOË" << QByteArray("ZO\xC3\x8B");
}

void TstCsv::veld()
{
    QFETCH(QString, tekst);
    QTEST(CsvExport::veld(tekst), "csv");
}

void TstCsv::hetHeleBestand()
{
    QTemporaryDir map;
    const QString opslag = map.filePath(QStringLiteral("voortgang.sqlite"));
    {
        // The inner block ends the writer before the export opens the same file.
        Schrijver s(opslag);
        // 2024-03-31 01:30:00.250 UTC, then a second later.
        Antwoord a = OpslagKit::antwoord(QStringLiteral("JAN, \"PIET\""), 1711848600250, 2, false, true);
        s.antwoord(a);
        // The same struct is changed and written again as a second try: 1000 ms later turns
        // 01:30:00.250 into 01:30:01.250.
        a.tijd += 1000;
        a.goed = true;
        a.gegeven = 6;
        a.eerste = false;
        s.antwoord(a);
        // Written last but 250 ms earlier than the first answer, so the expected file shows that
        // rows follow the time and not the order of writing.
        s.antwoord(OpslagKit::antwoord(QStringLiteral("ANNA"), 1711848600000));
    }
    const QString csv = map.filePath(QStringLiteral("uit.csv"));
    const CsvExport::Uitkomst u = CsvExport::exporteer(opslag, csv);
    QVERIFY2(u.gelukt, qPrintable(u.melding));
    QCOMPARE(u.antwoorden, 3);
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Comparing bytes also fixes the CR LF ends, the milliseconds and the header's column order,
    // which a parsed comparison would let slip.
    QCOMPARE(f.readAll(), QByteArray("tijd,speler,cijfers,kolom,plaats,onthouden_in,onthouden_uit,gegeven,juist,goed,"
                                     "ms,eerste\r\n"
                                     "2024-03-31T01:30:00.000Z,ANNA,4,1,boven,0,0,6,6,1,1200,1\r\n"
                                     "2024-03-31T01:30:00.250Z,\"JAN, \"\"PIET\"\"\",4,2,onder,1,0,7,6,0,1200,1\r\n"
                                     "2024-03-31T01:30:01.250Z,\"JAN, \"\"PIET\"\"\",4,2,onder,1,0,6,6,1,1200,0\r\n"));
    // One child alone; a record that is not there yet gives the header row.
    QCOMPARE(CsvExport::exporteer(opslag, csv, QStringLiteral("ANNA")).antwoorden, 1);
    const CsvExport::Uitkomst leeg = CsvExport::exporteer(map.filePath(QStringLiteral("nergens.sqlite")), csv);
    QVERIFY(leeg.gelukt);
    QCOMPARE(leeg.antwoorden, 0);
    QFile kop(csv);
    QVERIFY(kop.open(QIODevice::ReadOnly));
    // The file held ANNA's row from the export before, so one line end also shows that it was
    // replaced and not added to.
    QCOMPARE(kop.readAll().count('\n'), 1);
}

void TstCsv::nietTeSchrijven_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("melding");
    QTest::newRow("geen map") << "geen map"
                              << "No such file or directory";
    QTest::newRow("link") << "link"
                          << "het is een symbolische koppeling";
    QTest::newRow("map") << "map"
                         << "het is geen gewoon bestand";
}

void TstCsv::nietTeSchrijven()
{
    QFETCH(QString, soort);
    QTemporaryDir map;
    QString csv = map.filePath(QStringLiteral("uit.csv"));
    if (soort == QLatin1String("geen map"))
        csv = map.filePath(QStringLiteral("weg/uit.csv"));
    else if (soort == QLatin1String("link"))
        QVERIFY(QFile::link(map.filePath(QStringLiteral("elders")), csv));
    else
        QVERIFY(QDir().mkdir(csv));
    const CsvExport::Uitkomst u = CsvExport::exporteer(map.filePath(QStringLiteral("voortgang.sqlite")), csv);
    QVERIFY(!u.gelukt);
    QVERIFY2(u.melding.startsWith(csv + QStringLiteral(" kan niet geschreven worden: ")), qPrintable(u.melding));
    // Section -1 takes what follows the last ": ", which leaves the cause without the path before
    // it.
    QTEST(u.melding.section(QStringLiteral(": "), -1), "melding");
    // This is the link's target: if it exists now, the export wrote through the link.
    QVERIFY(!QFile::exists(map.filePath(QStringLiteral("elders"))));
}

// A damaged page ends the rows early: no file that looks whole.
void TstCsv::beschadigd()
{
    QTemporaryDir map;
    const QString opslag = map.filePath(QStringLiteral("voortgang.sqlite"));
    OpslagKit::zaai(opslag, QDate(2024, 4, 15));
    QVERIFY(OpslagKit::beschadig(opslag));
    const QString csv = map.filePath(QStringLiteral("uit.csv"));
    const CsvExport::Uitkomst u = CsvExport::exporteer(opslag, csv);
    QVERIFY(!u.gelukt);
    QVERIFY2(u.melding.startsWith(QStringLiteral("de voortgang kan niet gelezen worden: ")), qPrintable(u.melding));
    QVERIFY(!QFile::exists(csv));
}

QTEST_GUILESS_MAIN(TstCsv)
#include "tst_csv.moc"
