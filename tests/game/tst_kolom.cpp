/*
 * Runs written sums such as 1234+5678 through Kolom::van and compares the description of one digit
 * place with a table. A second test plays a dealt Spel and follows its count of wrong digits.
 * Places run through the top number from the left and then on through the bottom number, so in a
 * four-digit sum place 3 stands above place 7.
 */
#include "Kolom.h"
#include "Spel.h"
#include "TestDoubles.h"

#include <QTest>

// The kind of column an operand place stands in: its place from the right, top or bottom, and the
// carries in and out.
class TstKolom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kolommen_data();
    void kolommen();
    void foutenInSom();
};

void TstKolom::kolommen_data()
{
    QTest::addColumn<QString>("som");
    QTest::addColumn<int>("plaats");
    QTest::addColumn<int>("vanRechts");
    QTest::addColumn<bool>("boven");
    QTest::addColumn<bool>("in");
    QTest::addColumn<bool>("uit");
    // 1234 + 5678: units 4+8 carry; tens 3+7+1 carry; hundreds 2+6+1 = 9 takes one, gives none.
    QTest::newRow("eenheden boven") << "1234+5678" << 3 << 1 << true << false << true;
    QTest::newRow("eenheden onder") << "1234+5678" << 7 << 1 << false << false << true;
    QTest::newRow("tientallen: in en uit") << "1234+5678" << 2 << 2 << true << true << true;
    QTest::newRow("honderdtallen onder: in, niet uit") << "1234+5678" << 5 << 3 << false << true << false;
    QTest::newRow("links, zonder onthouden") << "1234+5678" << 0 << 4 << true << false << false;
    // 5 + 5 makes exactly ten; 4 + 5 carries only because of the carry that comes in.
    QTest::newRow("precies tien") << "145+155" << 2 << 1 << true << false << true;
    QTest::newRow("tien door het onthouden") << "145+155" << 4 << 2 << false << true << true;
    QTest::newRow("de linkse kolom draagt in de onthoudplaats") << "999+999" << 0 << 3 << true << true << true;
    QTest::newRow("nergens onthouden") << "111+222" << 4 << 2 << false << false << false;
    // Units 1+8 = 9 give nothing; tens 9+1 = 10 and hundreds 1+8+1 = 10 carry, so the thousands
    // take one and 9+1+1 = 11 gives one.
    QTest::newRow("vijf cijfers") << "19191+81818" << 6 << 4 << false << true << true;
}

void TstKolom::kolommen()
{
    QFETCH(QString, som);
    QFETCH(int, plaats);
    const QStringList getallen = som.split(QLatin1Char('+'));
    // The first number alone sets n, so both numbers in a row need the same length.
    const int n = int(getallen.at(0).size());
    QList<int> cijfers;
    for (const QString& getal : getallen)
        for (QChar c : getal)
            cijfers.append(c.digitValue());
    const Kolom k = Kolom::van(cijfers, n, plaats);
    QTEST(k.vanRechts, "vanRechts");
    QTEST(k.boven, "boven");
    QTEST(k.onthoudenIn, "in");
    QTEST(k.onthoudenUit, "uit");
}

void TstKolom::foutenInSom()
{
    Spel spel(Varianten::variant(2));
    SequenceRandom random;
    random.values = {0.0, 0.12, 0.23, 0.34, 0.45, 0.56, 0.67, 0.78, 0.99, 0.0, 0.0};
    spel.NieuweSom(random);
    int plaats = 0;
    while (spel.markering(plaats) != Markering::Wachtend)
        ++plaats;
    spel.klikGetal(plaats);
    // Dealt digits run from 1 to 9, so 0 is wrong on whichever mark came first, and a wrong digit
    // leaves the mark open for the second try.
    spel.klikCijfer(0);
    spel.klikCijfer(0);
    QCOMPARE(spel.foutenInSom(), 2);
    QCOMPARE(spel.kolom(plaats).vanRechts, 4 - plaats % 4);
    spel.NieuweSom(random);
    QCOMPARE(spel.foutenInSom(), 0);
}

QTEST_APPLESS_MAIN(TstKolom)
#include "tst_kolom.moc"
