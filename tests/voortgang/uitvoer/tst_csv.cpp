/*
 * Checks the spreadsheet exports from the bottom up: single fields, percentages and local times
 * first, then the whole answer log and the summary per child, and last what happens when a file
 * cannot be written. Records are made through Schrijver, OpslagKit or SQL on a PostgreSQL server,
 * exported by CsvExport, and read back by Python's csv module, so the files are judged by a reader
 * other than the code that wrote them. Expected times are local ones, so initTestCase must set the
 * time zone before any test runs. Limits, umask and permissions that a test changes are put back
 * before its checks.
 */
#include "CsvExport.h"
#include "CsvVorm.h"
#include "KlasSchema.h"
#include "OpslagKit.h"
#include "Overzicht.h"
#include "PgServer.h"
#include "Schrijver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <sys/stat.h>

// The exports for a spreadsheet: fields, shares and local times in the Dutch form, the answer log and the
// class summary as a spreadsheet reads them back, and files written whole or not at all, for this user
// alone.
class TstCsv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void veld_data();
    void veld();
    void procent_data();
    void procent();
    void lokaleTijd_data();
    void lokaleTijd();
    void logboek();
    void samenvatting();
    void klasDatabase();
    void mislukt_data();
    void mislukt();
    void alleenVoorDezeGebruiker_data();
    void alleenVoorDezeGebruiker();
};

namespace {
// Times as a family in the Netherlands sees them, summer time included.
constexpr qint64 uur = 3600000;
constexpr qint64 zomertijdNacht = 1711845000250; // 2024-03-31 00:30:00.250 UTC = 01:30 CET
constexpr qint64 nieuwjaar = 1704065400000;      // 2023-12-31 23:30 UTC = 2024-01-01 00:30 CET

// A failed check here marks the test as failed but returns from this helper alone, so the calling
// test goes on.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(inhoud), inhoud.size());
}

// A file that cannot be opened gives a text of its own, so a failed comparison tells a missing
// file from an empty one.
QByteArray inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(geen bestand)");
}

// The file as a spreadsheet program reads it: Python's csv module in Excel's dialect with the semicolon,
// after the byte order mark. Every line a list of its fields.
QList<QStringList> alsRekenblad(const QString& pad)
{
    QList<QStringList> rijen;
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess p;
    // utf-8-sig takes off the byte order mark, and newline='' leaves line ends inside quoted
    // fields as they are, so "AN\nNA" comes back whole. JSON carries the fields out, because it
    // escapes line breaks and letters such as Ë.
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import csv, json, sys\n"
                                    "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                    "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                     pad});
    // The failure becomes the only row, so the comparison in the test prints Python's own error.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {{QStringLiteral("python3 faalde: ") + QString::fromUtf8(p.readAllStandardError())}};
    for (const QJsonValue& r : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList velden;
        for (const QJsonValue& v : r.toArray())
            velden << v.toString();
        rijen << velden;
    }
    return rijen;
}

// A macro because QFAIL, QSKIP and QCOMPARE return from the function they stand in; inside a
// helper they would not end the test. A list with commas in its braces must be passed in
// parentheses, or the preprocessor splits it into more arguments. Without python3 the test is
// skipped, but on CI it fails, so the check cannot drop out unnoticed there.
#define REKENBLAD(pad, rijen)                                                                                          \
    do {                                                                                                               \
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty()) {                                     \
            if (qEnvironmentVariableIsSet("CI"))                                                                       \
                QFAIL("python3 ontbreekt: de CSV-bestanden kunnen niet als rekenblad teruggelezen worden");            \
            QSKIP("python3 ontbreekt: de CSV-bestanden worden niet als rekenblad teruggelezen");                       \
        }                                                                                                              \
        QCOMPARE(alsRekenblad(pad), rijen);                                                                            \
    } while (false)
} // namespace

void TstCsv::initTestCase()
{
    // tzset makes the C library read the new TZ. Without these lines the expected times would hold
    // only on a computer set to this zone.
    qputenv("TZ", "Europe/Amsterdam");
    tzset();
}

void TstCsv::veld_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QByteArray>("veld");
    QTest::addColumn<QByteArray>("naam"); // as a typed name
    QTest::newRow("gewoon") << "ANNA" << QByteArray("ANNA") << QByteArray("ANNA");
    QTest::newRow("leeg") << "" << QByteArray("") << QByteArray("");
    QTest::newRow("spaties blijven") << " AN NA " << QByteArray(" AN NA ") << QByteArray(" AN NA ");
    // The separator is the semicolon, so a comma needs no quotes here; the next row does.
    QTest::newRow("komma is gewoon") << "JAN, PIET" << QByteArray("JAN, PIET") << QByteArray("JAN, PIET");
    QTest::newRow("puntkomma") << "JAN; PIET" << QByteArray("\"JAN; PIET\"") << QByteArray("\"JAN; PIET\"");
    QTest::newRow("aanhalingsteken") << "DE \"BAAS\"" << QByteArray("\"DE \"\"BAAS\"\"\"")
                                     << QByteArray("\"DE \"\"BAAS\"\"\"");
    QTest::newRow("regeleinde") << "A\nB" << QByteArray("\"A\nB\"") << QByteArray("\"A\nB\"");
    QTest::newRow("CR LF") << "A\r\nB" << QByteArray("\"A\r\nB\"") << QByteArray("\"A\r\nB\"");
    QTest::newRow("UTF-8") << "ZOË" << QByteArray("ZO\xC3\x8B") << QByteArray("ZO\xC3\x8B");
    // The two forms part here: veld writes the text as it is, tekst puts an apostrophe before it
    // so that a spreadsheet shows the name and does not calculate it.
    QTest::newRow("formule") << "=SOM(A1)" << QByteArray("=SOM(A1)") << QByteArray("'=SOM(A1)");
    QTest::newRow("plus") << "+31" << QByteArray("+31") << QByteArray("'+31");
    QTest::newRow("min") << "-A" << QByteArray("-A") << QByteArray("'-A");
    QTest::newRow("apenstaart") << "@A" << QByteArray("@A") << QByteArray("'@A");
    // The apostrophe goes in before the quoting and so ends up inside the quotes.
    QTest::newRow("formule met puntkomma") << "=A;B" << QByteArray("\"=A;B\"") << QByteArray("\"'=A;B\"");
    // Only the start of a name counts; "=" further on is harmless to a spreadsheet.
    QTest::newRow("isgelijk binnenin") << "A=B" << QByteArray("A=B") << QByteArray("A=B");
    // What a spreadsheet skips before a formula does not hide it.
    QTest::newRow("tab voor =") << "\t=1+1" << QByteArray("\t=1+1") << QByteArray("'\t=1+1");
    QTest::newRow("CR voor =") << "\r=1+1" << QByteArray("\"\r=1+1\"") << QByteArray("\"'\r=1+1\"");
    QTest::newRow("LF voor =") << "\n=1+1" << QByteArray("\"\n=1+1\"") << QByteArray("\"'\n=1+1\"");
    // The space is passed over to find the plus. A leading space by itself is no reason for an
    // apostrophe, as " AN NA " above shows.
    QTest::newRow("spatie voor +") << " +31" << QByteArray(" +31") << QByteArray("' +31");
    QTest::newRow("harde spatie voor =") << QStringLiteral("\u00A0=1") << QByteArray("\xC2\xA0=1")
                                         << QByteArray("'\xC2\xA0=1");
    QTest::newRow("byte-order-mark voor =")
        << QStringLiteral("\uFEFF=1") << QByteArray("\xEF\xBB\xBF=1") << QByteArray("'\xEF\xBB\xBF=1");
    QTest::newRow("regelscheiding voor =")
        << QStringLiteral("\u2028=1") << QByteArray("\xE2\x80\xA8=1") << QByteArray("'\xE2\x80\xA8=1");
    QTest::newRow("pijp") << "|cmd" << QByteArray("|cmd") << QByteArray("'|cmd");
    // Unlike a space, a tab in front is enough for the apostrophe, with no formula behind it.
    QTest::newRow("tab aan het begin") << "\tANNA" << QByteArray("\tANNA") << QByteArray("'\tANNA");
    QTest::newRow("tab binnenin") << "AN\tNA" << QByteArray("AN\tNA") << QByteArray("AN\tNA");
    // Never written raw.
    QTest::newRow("NUL") << QStringLiteral("AN") + QChar(0) + QStringLiteral("NA") << QByteArray("AN\xEF\xBF\xBDNA")
                         << QByteArray("AN\xEF\xBF\xBDNA");
    // NUL is replaced by U+FFFD, the bytes EF BF BD, and the search for a formula looks past it to
    // the "=".
    QTest::newRow("NUL voor =") << QChar(0) + QStringLiteral("=1") << QByteArray("\xEF\xBF\xBD=1")
                                << QByteArray("'\xEF\xBF\xBD=1");
    // The direction marks are dropped without a replacement, while the semicolon still calls for
    // quotes.
    QTest::newRow("rechts-naar-links") << QStringLiteral("\u202EANNA\u202C;") << QByteArray("\"ANNA;\"")
                                       << QByteArray("\"ANNA;\"");
    // Once the marks are gone "=" stands first, so the formula check must not be misled by what
    // stood before it.
    QTest::newRow("isolaat en richtingsteken")
        << QStringLiteral("\u2067=1\u2069\u200F") << QByteArray("=1") << QByteArray("'=1");
}

void TstCsv::veld()
{
    QFETCH(QString, tekst);
    QTEST(CsvVorm::veld(tekst), "veld");
    QTEST(CsvVorm::tekst(tekst), "naam");
}

void TstCsv::procent_data()
{
    QTest::addColumn<int>("teller");
    QTest::addColumn<int>("noemer");
    QTest::addColumn<QByteArray>("procent");
    QTest::newRow("een derde") << 1 << 3 << QByteArray("33,3");
    QTest::newRow("twee derde") << 2 << 3 << QByteArray("66,7");
    // 1 of 16 is exactly 6.25 %, which must go up to 6,3; rounding halves to the even digit would
    // give 6,2.
    QTest::newRow("half naar boven") << 1 << 16 << QByteArray("6,3");
    QTest::newRow("niets goed") << 0 << 20 << QByteArray("0,0");
    QTest::newRow("alles goed") << 20 << 20 << QByteArray("100,0");
    // 99.9999 % rounds to 100,0 although one answer was wrong.
    QTest::newRow("groot") << 999999 << 1000000 << QByteArray("100,0");
    // Without answers there is no share, so the field stays empty; 0,0 would say that everything
    // was wrong.
    QTest::newRow("geen antwoorden") << 0 << 0 << QByteArray("");
}

void TstCsv::procent()
{
    QFETCH(int, teller);
    QFETCH(int, noemer);
    QTEST(CsvVorm::procent(teller, noemer), "procent");
}

void TstCsv::lokaleTijd_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QByteArray>("tijdstip");
    QTest::newRow("wintertijd") << zomertijdNacht << QByteArray("31-03-2024 01:30:00");
    // 01:30 UTC is 03:30 in summer time: one hour on, the clock shows two hours more.
    QTest::newRow("zomertijd, een uur later") << zomertijdNacht + uur << QByteArray("31-03-2024 03:30:00");
    // Half an hour on, less the 250 ms, is exactly 01:00:00.000 UTC, the moment the clock jumps
    // from 02:00 to 03:00.
    QTest::newRow("op de omschakeling") << zomertijdNacht + uur / 2 - 250 << QByteArray("31-03-2024 03:00:00");
    // One millisecond earlier is 01:59:59.999. The fraction is cut off, not rounded, or this would
    // show the next second.
    QTest::newRow("vlak ervoor") << zomertijdNacht + uur / 2 - 251 << QByteArray("31-03-2024 01:59:59");
    QTest::newRow("twee uur zomertijd") << qint64(1729987200000) << QByteArray("27-10-2024 02:00:00");
    // 00:00 and 01:00 UTC both read 02:00 that night, first in summer time and then in winter
    // time, so the two rows expect the same text.
    QTest::newRow("een uur later weer twee uur") << qint64(1729987200000) + uur << QByteArray("27-10-2024 02:00:00");
    QTest::newRow("een tel voor de tweede keer")
        << qint64(1729987200000) + uur - 1000 << QByteArray("27-10-2024 02:59:59");
    QTest::newRow("nieuwjaar lokaal, oudjaar in UTC") << nieuwjaar << QByteArray("01-01-2024 00:30:00");
    // A negative time: 23:59:59 UTC on 31 December 1969 is 00:59:59 on New Year's Day here.
    QTest::newRow("voor 1970") << qint64(-1000) << QByteArray("01-01-1970 00:59:59");
}

void TstCsv::lokaleTijd()
{
    QFETCH(qint64, ms);
    QByteArray uit;
    CsvVorm::LokaleTijd().tijdstip(uit, ms);
    QTEST(uit, "tijdstip");
    // The same through one formatter that has seen other times first.
    CsvVorm::LokaleTijd eenVoorAllen;
    QByteArray eerst, dan;
    // An hour earlier can lie on the other side of a clock change. For 01:30 UTC on 31 March the
    // formatter first sees winter time; had it held on to that offset, the second call would give
    // 02:30 and not 03:30.
    eenVoorAllen.tijdstip(eerst, ms - uur);
    eenVoorAllen.tijdstip(dan, ms);
    QTEST(dan, "tijdstip");
    QByteArray dag;
    eenVoorAllen.dag(dag, ms);
    // dag must give the same date as the first ten characters of the full time, dd-mm-yyyy.
    QCOMPARE(dag, uit.left(10));
}

void TstCsv::logboek()
{
    QTemporaryDir map;
    const QString opslag = map.filePath(QStringLiteral("voortgang.sqlite"));
    {
        // The block ends the writer before the export opens the record.
        Schrijver s(opslag);
        Antwoord a = OpslagKit::antwoord(QStringLiteral("JAN; \"PIET\""), zomertijdNacht, 2, false, true);
        s.antwoord(a);
        a.tijd += uur;
        a.goed = true;
        a.gegeven = 6;
        a.eerste = false;
        // 3449 ms must become 3,4. Rounding in two steps, first to 3,45 and then to one decimal,
        // would give 3,5.
        a.ms = 3449;
        s.antwoord(a);
        // Written after JAN's answers but months earlier, so it must come out above them. The next
        // answer is 1 ms later: both show 00:30:00, yet they keep their order.
        s.antwoord(OpslagKit::antwoord(QStringLiteral("AN\nNA"), nieuwjaar));
        // The fifth column is in a sum of five digits: in one of four it is out of range, and left out.
        Antwoord vijf = OpslagKit::antwoord(QStringLiteral("=SOM(A1)"), nieuwjaar + 1, 5);
        vijf.cijfers = 5;
        s.antwoord(vijf);
    }
    const QString csv = map.filePath(QStringLiteral("uit.csv"));
    const CsvExport::Uitkomst u = CsvExport::logboek(opslag, csv);
    QVERIFY2(u.gelukt, qPrintable(u.melding));
    QCOMPARE(u.antwoorden, 4);
    const QByteArray bytes = inhoud(csv);
    // The mark is checked on the raw bytes, because the reader below accepts a file with or
    // without it.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                             "datum en tijd;naam;"));
    // The last row ends in CR LF too, like the rows before it.
    QVERIFY(bytes.endsWith("opnieuw\r\n"));
    const QStringList kop{"datum en tijd",
                          "naam",
                          "cijfers per getal",
                          "kolom",
                          "ontbrekend cijfer in",
                          "onthouden erbij",
                          "onthouden naar de volgende kolom",
                          "ingevuld",
                          "juiste cijfer",
                          "goed of fout",
                          "tijd (seconden)",
                          "poging"};
    // The rows as read back: quotes and line breaks belong to the field again, while the
    // apostrophe before =SOM(A1) is part of the text and stays. Column numbers count from the
    // right, so 1 is eenheden, 2 tientallen and 5 tienduizendtallen.
    const QList<QStringList> alles{kop,
                                   {"01-01-2024 00:30:00", "AN\nNA", "4", "eenheden", "bovenste getal", "nee", "nee",
                                    "6", "6", "goed", "1,2", "eerste"},
                                   {"01-01-2024 00:30:00", "'=SOM(A1)", "5", "tienduizendtallen", "bovenste getal",
                                    "nee", "nee", "6", "6", "goed", "1,2", "eerste"},
                                   {"31-03-2024 01:30:00", "JAN; \"PIET\"", "4", "tientallen", "onderste getal", "ja",
                                    "nee", "7", "6", "fout", "1,2", "eerste"},
                                   {"31-03-2024 03:30:00", "JAN; \"PIET\"", "4", "tientallen", "onderste getal", "ja",
                                    "nee", "6", "6", "goed", "3,4", "opnieuw"}};
    REKENBLAD(csv, alles);

    // One child, a period, and the same answers from the database itself as from the file's path.
    QVERIFY(CsvExport::logboek(opslag, csv, {}, QStringLiteral("JAN; \"PIET\"")).gelukt);
    REKENBLAD(csv, (QList<QStringList>{kop, alles.at(3), alles.at(4)}));
    // Starts 1 ms after JAN's first answer and ends two hours after it, so only the second try,
    // one hour later, falls inside.
    const Periode voorjaar{zomertijdNacht + 1, zomertijdNacht + 2 * uur, QStringLiteral("voorjaar")};
    QCOMPARE(CsvExport::logboek(opslag, csv, voorjaar).antwoorden, 1);
    REKENBLAD(csv, (QList<QStringList>{kop, alles.at(4)}));
    {
        Opslag o(opslag);
        QCOMPARE(o.open(Opslag::Modus::Lezen), Opslag::Staat::Ok);
        const QString klas = map.filePath(QStringLiteral("klas.csv"));
        QCOMPARE(CsvExport::logboek(o.db(), klas).antwoorden, 4);
        // The file still held the one row of the period, so the full log is written again before
        // the two are compared.
        QVERIFY(CsvExport::logboek(opslag, csv).gelukt);
        QCOMPARE(inhoud(klas), inhoud(csv));
    }

    // A record that is not there yet gives the header alone.
    QVERIFY(CsvExport::logboek(map.filePath(QStringLiteral("nergens.sqlite")), csv).gelukt);
    // The header row goes through the same line builder, so mark, quoting and line end are all
    // fixed here.
    QCOMPARE(inhoud(csv), "\xEF\xBB\xBF" + CsvVorm::regel(kop));
}

// One line per child: counts beside shares, a share left empty below the minimum, the period named,
// the last day played even when it lies before the period.
void TstCsv::samenvatting()
{
    QTemporaryDir map;
    const QString opslag = map.filePath(QStringLiteral("voortgang.sqlite"));
    const qint64 maandag = 1713175200000; // 15-04-2024 12:00 local
    {
        Schrijver s(opslag);
        qint64 t = maandag;
        // i % 5 is 0 for 0, 5, 10, 15 and 20: five wrong, 20 of 25 right, which gives 80,0.
        for (int i = 0; i < 25; ++i) // 20 of 25 right at once, without a carry, in the units
            s.antwoord(OpslagKit::antwoord(QStringLiteral("ANNA"), t += 1000, 1, i % 5 != 0));
        for (int i = 0; i < 3; ++i) // 1 of 3 with a carry, in the tens; each wrong one tried again
            s.antwoord(OpslagKit::antwoord(QStringLiteral("ANNA"), t += 1000, 2, i == 0, true));
        // The two second tries count among the answers, 25 + 3 + 2 = 30, but not in the shares,
        // which take first answers only: 25 without and 3 with a carry.
        Antwoord opnieuw = OpslagKit::antwoord(QStringLiteral("ANNA"), t += 1000, 2, true, true);
        opnieuw.eerste = false;
        s.antwoord(opnieuw);
        opnieuw.tijd = t += 1000;
        s.antwoord(opnieuw);
        s.som(OpgelosteSom{t, QStringLiteral("ANNA"), 4, 10, 0, 20000});
        s.som(OpgelosteSom{t + 1, QStringLiteral("ANNA"), 4, 20, 2, 20000});
        // Thirty days back is 16 March, outside the period, so the summary must show 2 sums and
        // not 3.
        s.som(OpgelosteSom{maandag - 30 * 24 * uur, QStringLiteral("ANNA"), 4, 5, 0, 20000});
        // Played last month, not in the period.
        s.antwoord(OpslagKit::antwoord(QStringLiteral("ZOË; \"Z\"\n2"), maandag - 30 * 24 * uur));
    }
    const QString csv = map.filePath(QStringLiteral("samenvatting.csv"));
    // Starts at local midnight, 12 hours before the Monday noon from which the answers are
    // counted.
    const Periode week{maandag - 12 * uur, maandag + 7 * 24 * uur, QStringLiteral("deze week")};
    const CsvExport::Uitkomst u = CsvExport::samenvatting(opslag, csv, week);
    QVERIFY2(u.gelukt, qPrintable(u.melding));
    // The child who did not play in the period still counts as a line, while the 30 answers are
    // all ANNA's.
    QCOMPARE(u.kinderen, 2);
    QCOMPARE(u.antwoorden, 30);
    QStringList kop{"naam", "periode", "laatst gespeeld", "sommen", "antwoorden"};
    // Five general columns and two for each of the seven kinds make 19 fields, as many as each row
    // below must have.
    for (const char* soort : {"zonder onthouden", "met onthouden", "eenheden", "tientallen", "honderdtallen",
                              "duizendtallen", "tienduizendtallen"})
        kop << QStringLiteral("%1: cijfers ingevuld").arg(QLatin1String(soort))
            << QStringLiteral("%1: meteen goed (%)").arg(QLatin1String(soort));
    QVERIFY(Overzicht::genoeg > 3 && Overzicht::genoeg <= 25); // the rows take 25 as enough and 3 as too few
    // Each answer shows up twice: by carry and by column. The 25 without a carry were all in the
    // units and the 3 with one all in the tens, so both pairs of figures return.
    const QStringList anna{"ANNA", "deze week", "15-04-2024", "2", "30", "25", "80,0", "3", "", "25",
                           "80,0", "3",         "",           "0", "",   "0",  "",     "0", ""};
    // Nothing in the period: every count 0 and every share empty, and the day she last played.
    QStringList zoe{QStringLiteral("ZOË; \"Z\"\n2"), "deze week", "16-03-2024", "0", "0"};
    for (int soort = 0; soort < 7; ++soort)
        zoe << "0"
            << "";
    // ZOË's name holds a semicolon, quotes and a line break, and must still be read back as one
    // field of one row.
    REKENBLAD(csv, (QList<QStringList>{kop, anna, zoe}));
    QVERIFY(inhoud(csv).startsWith("\xEF\xBB\xBF"
                                   "naam;periode;"));

    // One child; the class database's form gives the same lines.
    QCOMPARE(CsvExport::samenvatting(opslag, csv, week, QStringLiteral("ANNA")).kinderen, 1);
    REKENBLAD(csv, (QList<QStringList>{kop, anna}));
    Opslag o(opslag);
    QCOMPARE(o.open(Opslag::Modus::Lezen), Opslag::Staat::Ok);
    const QString klas = map.filePath(QStringLiteral("klas.csv"));
    QCOMPARE(CsvExport::samenvatting(o.db(), klas, week).kinderen, 2);
    REKENBLAD(klas, (QList<QStringList>{kop, anna, zoe}));
}

// The same forms from the class database on a PostgreSQL server, where one child played on two computers.
void TstCsv::klasDatabase()
{
    PgServer server;
    QString fout;
    // Only missing server programs outside CI skip the test; a server that is installed but does
    // not start makes it fail.
    if (!server.start(&fout)) {
        if (server.ontbreekt() && !qEnvironmentVariableIsSet("CI"))
            QSKIP("the PostgreSQL server programs are not installed");
        QFAIL(qPrintable(fout));
    }
    // The tables must exist before the rows below can be inserted.
    QCOMPARE(KlasSchema::maak(server.verbinding()).staat, KlasSchema::Staat::Ok);
    // 25 first answers in the units on computer a (every fifth wrong), a wrong one with a carry and its
    // second try on computer b, and a sum on each.
    const QString rij = QStringLiteral(
        "INSERT INTO antwoord (id, computer, tijd, speler, cijfers, kolom, plaats, onthouden_in, onthouden_uit,"
        " gegeven, juist, goed, ms, eerste) ");
    // generate_series gives i from 0 to 24, one answer per second. The rows marked wrong have
    // equal gegeven and juist, 6 and 6, so the 80,0 expected below can only come from the goed
    // column.
    QCOMPARE(server.waarde(rij + QStringLiteral("SELECT gen_random_uuid(), 'a', %1 + 1000 * i, 'ZOË', 4, 1, 'boven', 0,"
                                                " 0, 6, 6, CASE WHEN i % 5 = 0 THEN 0 ELSE 1 END, 1200, 1"
                                                " FROM generate_series(0, 24) AS i")
                                     .arg(zomertijdNacht)),
             QString());
    // The second try comes 5 seconds after the wrong one, so it is the last row of the log at
    // 03:30:05, and its 800 ms become 0,8.
    QCOMPARE(server.waarde(rij + QStringLiteral("VALUES (gen_random_uuid(), 'b', %1, 'ZOË', 4, 2, 'onder', 1, 0, 7, 6,"
                                                " 0, 1500, 1), (gen_random_uuid(), 'b', %2, 'ZOË', 4, 2, 'onder', 1,"
                                                " 0, 6, 6, 1, 800, 0)")
                                     .arg(zomertijdNacht + uur)
                                     .arg(zomertijdNacht + uur + 5000)),
             QString());
    // One sum from each computer at the same moment: the child's line must count both, 2 in all.
    QCOMPARE(server.waarde(QStringLiteral("INSERT INTO som (id, computer, tijd, speler, cijfers, punten, fouten, ms)"
                                          " VALUES (gen_random_uuid(), 'a', %1, 'ZOË', 4, 4, 1, 20000),"
                                          " (gen_random_uuid(), 'b', %1, 'ZOË', 4, 2, 1, 20000)")
                               .arg(zomertijdNacht + uur)),
             QString());
    QTemporaryDir map;
    const QString csv = map.filePath(QStringLiteral("klas.csv"));
    {
        // The connection lives inside this block because removeDatabase may only be called once no
        // QSqlDatabase object or query uses it any more.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("csv"));
        db.setConnectOptions(server.verbinding());
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        const Periode nacht{zomertijdNacht - uur, zomertijdNacht + 2 * uur, QStringLiteral("die nacht")};
        const CsvExport::Uitkomst s = CsvExport::samenvatting(db, csv, nacht);
        QVERIFY2(s.gelukt, qPrintable(s.melding));
        const QList<QStringList> rijen = alsRekenblad(csv);
        QCOMPARE(rijen.size(), 2);
        // Two computers, one line: 25 answers from a and 2 from b make 27. The second try is left
        // out of the carry and tens counts, which stay at 1.
        QCOMPARE(rijen.at(1), (QStringList{QStringLiteral("ZOË"), "die nacht", "31-03-2024", "2", "27", "25", "80,0",
                                           "1", "", "25", "80,0", "1", "", "0", "", "0", "", "0", ""}));
        const CsvExport::Uitkomst l = CsvExport::logboek(db, csv, nacht);
        QVERIFY2(l.gelukt, qPrintable(l.melding));
        QCOMPARE(l.antwoorden, 27);
        const QList<QStringList> log = alsRekenblad(csv);
        // The header and 27 answers, so index 1 is the first answer and index 27 the last.
        QCOMPARE(log.size(), 28);
        QCOMPARE(log.at(1).at(0), QStringLiteral("31-03-2024 01:30:00"));
        QCOMPARE(log.at(27), (QStringList{"31-03-2024 03:30:05", QStringLiteral("ZOË"), "4", "tientallen",
                                          "onderste getal", "ja", "nee", "6", "6", "goed", "0,8", "opnieuw"}));
    }
    // The name is given up only now, after the connection object above has gone out of scope.
    QSqlDatabase::removeDatabase(QStringLiteral("csv"));
}

void TstCsv::mislukt_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("melding"); // after "<file> kan niet geschreven worden: "
    QTest::newRow("alleen-lezen map") << "alleen-lezen map"
                                      << "de map is alleen-lezen";
    QTest::newRow("alleen-lezen bestand") << "alleen-lezen bestand"
                                          << "het bestand is alleen-lezen";
    QTest::newRow("schijf vol") << "schijf vol"
                                << "de schijf is vol";
    QTest::newRow("link") << "link"
                          << "het is een symbolische koppeling";
    QTest::newRow("map") << "map"
                         << "het is geen gewoon bestand";
    QTest::newRow("geen map") << "geen map"
                              << "de map bestaat niet";
    // These two fail before a file is at fault, so their message has another form, which the test
    // checks by itself, and the column stays empty.
    QTest::newRow("beschadigde voortgang") << "beschadigd" << QString();
    QTest::newRow("lege naam") << "lege naam" << QString();
}

// A failed export leaves the file that was there as it was, and nothing beside it.
void TstCsv::mislukt()
{
    QFETCH(QString, soort);
    QFETCH(QString, melding);
    QTemporaryDir map;
    const QString opslag = map.filePath(QStringLiteral("voortgang.sqlite"));
    OpslagKit::zaai(opslag, QDate(2024, 4, 15)); // some 1500 answers: more than 40 kB of CSV
    QDir uit(map.filePath(QStringLiteral("uit")));
    QVERIFY(uit.mkpath(QStringLiteral(".")));
    QString csv = uit.filePath(QStringLiteral("voortgang.csv"));
    // Known old contents, so that afterwards any change to the file can be seen.
    schrijf(csv, "oud\r\n");
    // Only the right to write is taken away. The execute bit stays, because without it the files
    // in the folder could not be reached at all.
    if (soort == QLatin1String("alleen-lezen map"))
        QVERIFY(QFile::setPermissions(uit.path(), QFile::ReadOwner | QFile::ExeOwner));
    else if (soort == QLatin1String("alleen-lezen bestand"))
        QVERIFY(QFile::setPermissions(csv, QFile::ReadOwner));
    else if (soort == QLatin1String("link")) {
        // The link points at the old file, so a write through it would show up in the comparison
        // of the old contents.
        csv = uit.filePath(QStringLiteral("koppeling.csv"));
        QVERIFY(QFile::link(uit.filePath(QStringLiteral("voortgang.csv")), csv));
    } else if (soort == QLatin1String("map"))
        csv = uit.path();
    else if (soort == QLatin1String("geen map"))
        csv = map.filePath(QStringLiteral("weg/uit.csv"));
    else if (soort == QLatin1String("beschadigd"))
        QVERIFY(OpslagKit::beschadig(opslag));
    else if (soort == QLatin1String("lege naam"))
        csv.clear();

    // The limit holds for the whole process, so the old value is kept to be put back after the
    // export.
    rlimit voor{};
    getrlimit(RLIMIT_FSIZE, &voor);
    // Going past this limit sends SIGXFSZ, which by default ends the process. With the signal
    // ignored the write itself fails and the export can report it.
    if (soort == QLatin1String("schijf vol")) {
        // The disk fills up halfway through the new file: the kernel refuses what goes past 40 kB.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit vol = voor;
        // Only the soft limit is lowered. The hard one stays as it was, so the process may raise
        // the soft limit again without special rights.
        vol.rlim_cur = 40000;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &vol), 0);
    }
    QList<CsvExport::Uitkomst> uitkomsten{CsvExport::logboek(opslag, csv)};
    // The summary fits in what the full disk leaves.
    if (soort != QLatin1String("schijf vol"))
        uitkomsten << CsvExport::samenvatting(opslag, csv);
    // Limit and folder rights are put back before the first check: a failed check returns at once,
    // and the next rows would then run under the limit, or the temporary folder could not be
    // cleared.
    setrlimit(RLIMIT_FSIZE, &voor);
    QFile::setPermissions(uit.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Both exports must fail in the same way and with the same message.
    for (const CsvExport::Uitkomst& u : std::as_const(uitkomsten)) {
        QVERIFY(!u.gelukt);
        if (soort == QLatin1String("lege naam"))
            QCOMPARE(u.melding, QStringLiteral("geen bestandsnaam gegeven; er is niets bewaard"));
        else if (soort == QLatin1String("beschadigd"))
            QVERIFY2(u.melding.startsWith(QStringLiteral("de voortgang kan niet gelezen worden")),
                     qPrintable(u.melding));
        else
            QCOMPARE(u.melding, csv + QStringLiteral(" kan niet geschreven worden: ") + melding);
    }
    // The path is built anew, because csv may by now name the link, the folder or nothing at all.
    QCOMPARE(inhoud(uit.filePath(QStringLiteral("voortgang.csv"))), QByteArray("oud\r\n"));
    // Hidden files are counted too, so a half-written file whose name starts with a dot would be
    // found. What may remain is the old file, plus the link in the row that made one.
    QCOMPARE(uit.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
             soort == QLatin1String("link") ? 2 : 1);
}

void TstCsv::alleenVoorDezeGebruiker_data()
{
    QTest::addColumn<int>("oud"); // the mode of the file that was there; -1: none
    QTest::addColumn<int>("umask");
    QTest::newRow("nieuw, umask 022") << -1 << 022;
    // With umask 0 nothing is taken off the mode asked for, so 0600 must come from the export
    // itself.
    QTest::newRow("nieuw, umask 000") << -1 << 0;
    QTest::newRow("vervangt 0644") << 0644 << 022;
    // The replacement must not take over the rights of the old file, here open to everyone.
    QTest::newRow("vervangt 0666") << 0666 << 0;
}

// A child's answers are read by this user alone, whatever the file had before.
void TstCsv::alleenVoorDezeGebruiker()
{
    QFETCH(int, oud);
    QFETCH(int, umask);
    QTemporaryDir map;
    const QString csv = map.filePath(QStringLiteral("uit.csv"));
    if (oud >= 0) {
        schrijf(csv, "oud");
        // Set afterwards with chmod, because the mode a new file gets depends on the umask of
        // whoever runs the tests.
        QCOMPARE(::chmod(QFile::encodeName(csv).constData(), mode_t(oud)), 0);
    }
    // The umask belongs to the whole process, so it is changed for this one call and put back
    // before any check can return. The fetched variable hides the function of the same name, hence
    // the "::".
    const mode_t was = ::umask(mode_t(umask));
    // A record that does not exist gives a file with only the header, which is enough to look at
    // its mode.
    const CsvExport::Uitkomst u = CsvExport::logboek(map.filePath(QStringLiteral("nergens.sqlite")), csv);
    ::umask(was);
    QVERIFY2(u.gelukt, qPrintable(u.melding));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(csv).constData(), &st), 0);
    // 07777 cuts off the bits for the kind of file and keeps the rights, setuid, setgid and sticky
    // bits included, so none of those may be set either.
    QCOMPARE(int(st.st_mode & 07777), 0600);
    // The old contents must be gone: a file that only had its mode changed would still start with
    // "oud".
    QVERIFY(inhoud(csv).startsWith("\xEF\xBB\xBF"
                                   "datum en tijd"));
}

QTEST_GUILESS_MAIN(TstCsv)
#include "tst_csv.moc"
