// The score table without files: the entry rule, the exchange order, the file format read and written.
#include "ScoreTabel.h"

#include <QBuffer>
#include <QTest>

#include <limits>

namespace {
// Stored results A..E with the given points; sommen and cijfers differ per result so that a swap that
// moves only the points shows.
ScoreTabel tabelMet(const QList<int>& punten)
{
    // The fields depend on the index: A gets 10 sommen and 3 cijfers, C gets 12 and 5, D gets 13
    // and 3 again. The list must hold at least Posities points, because at(i) does not allow an
    // index past its end. The order of the list is kept, so a table can start out unsorted.
    std::array<Resultaat, ScoreTabel::Posities> rij;
    for (int i = 0; i < ScoreTabel::Posities; ++i)
        rij[i] = Resultaat{QString(QChar(u'A' + i)), 10 + i, 3 + i % 3, punten.at(i)};
    return ScoreTabel(rij);
}

// Shortens a table to its order, such as "A,C,B,N,D", so that one string comparison shows both who
// dropped out and who moved.
QString namen(const ScoreTabel& tabel)
{
    QStringList uit;
    for (const Resultaat& r : tabel.posities())
        uit << r.naam;
    return uit.join(QLatin1Char(','));
}

// Reads through a QBuffer, so the parser sees a QIODevice as it would with a file. QBuffer wants a
// pointer to a non-const array, hence the copy, which is declared first so that it outlives the
// buffer.
ScoreTabel leesBytes(const QByteArray& bytes)
{
    QByteArray kopie = bytes;
    QBuffer buffer(&kopie);
    buffer.open(QIODevice::ReadOnly);
    return ScoreTabel::lees(buffer);
}

QString rij(const Resultaat& r)
{
    return QStringLiteral("%1|%2|%3|%4").arg(r.naam).arg(r.sommen).arg(r.cijfers).arg(r.punten);
}

// One string per row lets QCOMPARE name the first row that differs, with all four fields compared.
QStringList rijen(const ScoreTabel& tabel)
{
    QStringList uit;
    for (const Resultaat& r : tabel.posities())
        uit << rij(r);
    return uit;
}
} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data. A QFETCH must
// repeat the column's name and exact type, or the test stops there.
class TstScoreTabel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void neemOp_data()
    {
        QTest::addColumn<QList<int>>("punten");
        QTest::addColumn<int>("nieuw");
        // How many of the five stored results have strictly fewer points than the new one; 0 means
        // it is refused.
        QTest::addColumn<int>("lager");
        QTest::addColumn<QString>("volgorde");

        // All five are lower, yet only one drops out, and among equals that is A, the first, not
        // E.
        QTest::newRow("vijf gelijk, nieuw hoger") << QList<int>{5, 5, 5, 5, 5} << 6 << 5 << "N,B,C,D,E";
        // Only 3 and 1 are below 4, so lager is 2. E drops out, N lands above D, and the equal B
        // and C come out exchanged: ties do not keep their order.
        QTest::newRow("9 7 7 3 1, nieuw 4") << QList<int>{9, 7, 7, 3, 1} << 4 << 2 << "A,C,B,N,D";
        QTest::newRow("nieuw hoogste") << QList<int>{9, 8, 7, 6, 5} << 10 << 5 << "N,A,B,C,D";
        QTest::newRow("net boven laagste") << QList<int>{9, 8, 7, 6, 5} << 6 << 1 << "A,B,C,D,N";
        QTest::newRow("gelijke midden worden geruild") << QList<int>{9, 7, 7, 7, 1} << 8 << 4 << "A,N,D,B,C";
        QTest::newRow("lege tabel") << QList<int>{0, 0, 0, 0, 0} << 1 << 5 << "N,B,C,D,E";
        // Points 1 and 0 are below 2. D, with 0, drops out although it is not in the last row, and
        // the rest comes out sorted: 5, 4, 3, 2, 1.
        QTest::newRow("ongesorteerd bestand") << QList<int>{1, 5, 3, 0, 4} << 2 << 2 << "B,E,C,N,A";
        // Empty rows count as 0, so -1 beats only the -2 of A and ends below the four zeros.
        QTest::newRow("negatief uit een bestand") << QList<int>{-2, 0, 0, 0, 0} << -1 << 1 << "B,C,D,E,N";
        QTest::newRow("gelijk aan laagste") << QList<int>{9, 8, 7, 6, 5} << 5 << 0 << "A,B,C,D,E";
        QTest::newRow("0 in tabel van nullen") << QList<int>{0, 0, 0, 0, 0} << 0 << 0 << "A,B,C,D,E";
        QTest::newRow("lager dan alles") << QList<int>{9, 8, 7, 6, 5} << 2 << 0 << "A,B,C,D,E";
    }
    void neemOp()
    {
        QFETCH(QList<int>, punten);
        QFETCH(int, nieuw);
        QFETCH(int, lager);
        QFETCH(QString, volgorde);

        // The copy is taken before neemOp changes the table, and lager is asked first too, since
        // its answer must predict whether neemOp accepts.
        ScoreTabel tabel = tabelMet(punten);
        const ScoreTabel voor = tabel;
        QCOMPARE(tabel.lager(nieuw), lager);
        const Resultaat kandidaat{QStringLiteral("N"), 7, 4, nieuw};
        QCOMPARE(tabel.neemOp(kandidaat), lager > 0);
        QCOMPARE(namen(tabel), volgorde);

        // Whole results change places: every row is one of the six as it was.
        for (const Resultaat& r : tabel.posities()) {
            // N has to be picked out first: the other branch turns a letter into a position
            // counted from 1, C into 3, and N would give 14, which does not exist.
            if (r.naam == QLatin1String("N"))
                QCOMPARE(rij(r), rij(kandidaat));
            else
                QCOMPARE(rij(r), rij(voor.positie(r.naam.at(0).unicode() - u'A' + 1)));
        }
        // Order is only checked after an accepted result, as a refused one leaves the table as it
        // was. Starting at 2 keeps p - 1 a valid position.
        for (int p = 2; p <= ScoreTabel::Posities && lager > 0; ++p)
            QVERIFY(tabel.positie(p - 1).punten >= tabel.positie(p).punten);
    }

    void bytesInBestandsvorm()
    {
        // The rows are deliberately out of order, with -9 above 32767: building and writing a
        // table must not sort it.
        const ScoreTabel tabel(std::array<Resultaat, ScoreTabel::Posities>{
            Resultaat{QStringLiteral("ANNA"), 12, 4, 9}, Resultaat{QStringLiteral("ZOË"), 3, 5, 0},
            Resultaat{QStringLiteral("IEMAND"), 1, 3, -9}, Resultaat{}, Resultaat{QStringLiteral("X"), 100, 3, 32767}});
        // A number has a blank on both sides, but a minus sign takes the place of the leading one:
        // " 9 " against "-9 ". An empty result still takes four lines, which keeps later rows in
        // place.
        QCOMPARE(tabel.bytes(), QByteArray("ANNA\r\n 12 \r\n 4 \r\n 9 \r\n"
                                           "ZO\xC3\x8B\r\n 3 \r\n 5 \r\n 0 \r\n"
                                           "IEMAND\r\n 1 \r\n 3 \r\n-9 \r\n"
                                           "\r\n 0 \r\n 0 \r\n 0 \r\n"
                                           "X\r\n 100 \r\n 3 \r\n 32767 \r\n"));
        QCOMPARE(rijen(leesBytes(tabel.bytes())), rijen(tabel));
    }

    // Blanks in front, one sign, then digits up to the first other character. Without digits
    // directly after the sign the value is 0, and a value out of range stops at the nearest limit
    // of int.
    void leesGetal_data()
    {
        QTest::addColumn<QByteArray>("regel");
        QTest::addColumn<int>("getal");
        QTest::newRow("bestandsvorm") << QByteArray(" 9 \r\n") << 9;
        QTest::newRow("kaal") << QByteArray("42") << 42;
        QTest::newRow("negatief") << QByteArray("-9 ") << -9;
        QTest::newRow("plusteken") << QByteArray("+5") << 5;
        QTest::newRow("tabs en CR") << QByteArray("\t17\r") << 17;
        QTest::newRow("cijfers met rommel erachter") << QByteArray(" 12abc") << 12;
        // Reading stops at the point, so 7.6 is cut to 7 and not rounded to 8.
        QTest::newRow("breuk") << QByteArray("7.6") << 7;
        QTest::newRow("geen cijfers") << QByteArray("abc") << 0;
        QTest::newRow("leeg") << QByteArray("") << 0;
        QTest::newRow("alleen een teken") << QByteArray("-") << 0;
        QTest::newRow("spatie na het teken") << QByteArray("- 3") << 0;
        QTest::newRow("te groot") << QByteArray("99999999999999999999") << std::numeric_limits<int>::max();
        QTest::newRow("te klein") << QByteArray("-99999999999999999999") << std::numeric_limits<int>::min();
    }
    void leesGetal()
    {
        QFETCH(QByteArray, regel);
        QFETCH(int, getal);
        QCOMPARE(ScoreTabel::leesGetal(regel), getal);
    }

    // What a name becomes in the file and what is read back from that line.
    void naam_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QByteArray>("regel");
        QTest::addColumn<QString>("terug");
        QTest::newRow("komma") << "JAN, PIET" << QByteArray("JAN, PIET") << "JAN, PIET";
        QTest::newRow("dubbel aanhalingsteken") << "DE \"KLEINE\"" << QByteArray("DE \"KLEINE\"") << "DE \"KLEINE\"";
        QTest::newRow("spaties binnenin") << "ANNA  MARIE" << QByteArray("ANNA  MARIE") << "ANNA  MARIE";
        // Written exactly as given; reading drops the blanks at both ends.
        QTest::newRow("spaties aan de randen") << "  BOB " << QByteArray("  BOB ") << "BOB";
        // The file holds UTF-8, so each of É, Ë and Ĳ takes two bytes.
        QTest::newRow("buiten ASCII") << "ÉLODIE ZOË ĲSBRAND" << QByteArray("\xC3\x89LODIE ZO\xC3\x8B \xC4\xB2SBRAND")
                                      << "ÉLODIE ZOË ĲSBRAND";
        QTest::newRow("leeg") << "" << QByteArray("") << "";
        // CR and LF each become a blank. Written as they are, they would add a line and shift
        // every field after it.
        QTest::newRow("regeleinde in de naam") << "A\r\nB" << QByteArray("A  B") << "A  B";
    }
    void naam()
    {
        QFETCH(QString, naam);
        QFETCH(QByteArray, regel);
        QFETCH(QString, terug);

        // In a table of zeros 3 points always win first place, so the name is at the very start of
        // the bytes and at position 1 when read back.
        ScoreTabel tabel;
        QVERIFY(tabel.neemOp(Resultaat{naam, 2, 4, 3}));
        const QByteArray bytes = tabel.bytes();
        QVERIFY(bytes.startsWith(regel + "\r\n 2 \r\n 4 \r\n 3 \r\n"));
        QCOMPARE(bytes.count("\r\n"), ScoreTabel::Regels);
        QCOMPARE(leesBytes(bytes).positie(1).naam, terug);
    }

    void lees_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("verwacht");
        const QStringList leeg(ScoreTabel::Posities, QStringLiteral("|0|0|0"));
        // Fills up with empty rows to Posities: two given rows are followed by three empty ones.
        auto met = [&leeg](const QStringList& begin) { return begin + leeg.mid(begin.size()); };

        QTest::newRow("leeg bestand") << QByteArray() << leeg;
        QTest::newRow("7 regels") << QByteArray("ANNA\r\n 3 \r\n 4 \r\n 9 \r\nBOB\r\n 2 \r\n 5 \r\n")
                                  << met({"ANNA|3|4|9", "BOB|2|5|0"});
        QTest::newRow("abc als punten") << QByteArray("ANNA\r\n 3 \r\n 4 \r\nabc\r\n") << met({"ANNA|3|4|0"});
        QTest::newRow("alleen LF") << QByteArray("ANNA\n3\n4\n9\nBOB\n1\n3\n2\n") << met({"ANNA|3|4|9", "BOB|1|3|2"});
        QTest::newRow("laatste regel zonder einde") << QByteArray("ANNA\r\n 3 \r\n 4 \r\n 9") << met({"ANNA|3|4|9"});
        // Blank lines count as lines: four of them make an empty first result, and BOB stays
        // second.
        QTest::newRow("lege regels") << QByteArray("\r\n\r\n\r\n\r\nBOB\r\n 1 \r\n 3 \r\n 2 \r\n")
                                     << met({"|0|0|0", "BOB|1|3|2"});
        // The literal is split because the A of ANNA is a hex digit and would otherwise be read as
        // part of the escape \xBF.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "ANNA\r\n 3 \r\n 4 \r\n 9 \r\n")
                                         << met({"ANNA|3|4|9"});
        // A lone C9 before a CR is not valid UTF-8, so the name is read as Latin-1, where C9 is É.
        QTest::newRow("Latin-1 naam") << QByteArray("JOS\xC9\r\n 3 \r\n 4 \r\n 9 \r\n") << met({"JOSÉ|3|4|9"});
        // The length is given because a NUL would otherwise end the array after "A". The 18 bytes
        // run up to " 9 ", without its line end.
        QTest::newRow("NUL in de naam") << QByteArray("A\0B\r\n 3 \r\n 4 \r\n 9 \r\n", 18)
                                        << met({QStringLiteral("A") + QChar(0) + QStringLiteral("B|3|4|9")});

        QByteArray lang;
        for (int i = 0; i < 24; ++i)
            lang += "R" + QByteArray::number(i) + "\r\n " + QByteArray::number(i) + " \r\n 3 \r\n " +
                    QByteArray::number(100 - i) + " \r\n";
        QTest::newRow("meer dan 20 regels")
            << lang << QStringList{"R0|0|3|100", "R1|1|3|99", "R2|2|3|98", "R3|3|3|97", "R4|4|3|96"};

        // The cut falls inside "é", which must not turn the rest of the name into Latin-1.
        const QByteArray langeNaam =
            QByteArray(ScoreTabel::MaxRegelLengte - 1, 'A') + "\xC3\xA9" + QByteArray(5000, 'B');
        // The limit leaves only the first byte of "é", which is dropped, so the name is one short
        // of MaxRegelLengte. The B's must be skipped up to the line end; taken for the next line,
        // they would make sommen 0 instead of 3.
        QTest::newRow("te lange regel") << langeNaam + "\r\n 3 \r\n 4 \r\n 9 \r\n"
                                        << met({QString(ScoreTabel::MaxRegelLengte - 1, QLatin1Char('A')) +
                                                QStringLiteral("|3|4|9")});
    }
    void lees()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, verwacht);
        QCOMPARE(rijen(leesBytes(bytes)), verwacht);
    }

    // Junk reads as some table; written out, that table is a file in good form that rewrites unchanged.
    void rommelWordtGeldigeTabel()
    {
        QByteArray rommel;
        // A fixed seed and unsigned arithmetic, which wraps at 32 bits, give the same junk on each
        // run, so a failure can be repeated. Bits 16 to 23 are used because the lowest bits of
        // such a generator repeat quickly.
        quint32 x = 12345;
        for (int i = 0; i < 3000; ++i) {
            x = x * 1103515245u + 12345u;
            rommel += char(x >> 16);
        }
        const QByteArray hersteld = leesBytes(rommel).bytes();
        QCOMPARE(hersteld.count("\r\n"), ScoreTabel::Regels);
        // Together with the count of CR LF pairs this shows that no LF stands alone, for instance
        // inside a name.
        QCOMPARE(hersteld.count('\n'), ScoreTabel::Regels);
        QCOMPARE(leesBytes(hersteld).bytes(), hersteld);
    }

    // A file whose line never ends is not read whole.
    void eindelozeRegelWordtNietHeelGelezen()
    {
        QByteArray groot(8 << 20, 'x');
        QBuffer buffer(&groot);
        buffer.open(QIODevice::ReadOnly);
        const ScoreTabel tabel = ScoreTabel::lees(buffer);
        QCOMPARE(tabel.positie(1).naam.size(), ScoreTabel::MaxRegelLengte);
        // The position tells how much was consumed: less than 2 MiB of the 8 MiB, which leaves the
        // reader room to go somewhat past the line limit.
        QVERIFY2(buffer.pos() < (2 << 20), QByteArray::number(buffer.pos()).constData());
    }
};

QTEST_GUILESS_MAIN(TstScoreTabel)
#include "tst_scoretabel.moc"
