/*
 * Deals sums with controlled random sources and checks them against rules worked out here. One
 * test deals 3000 sums from a seeded generator and compares the hiding patterns it met with the
 * full permitted set; the others feed chosen draws, so that the sum is known beforehand. Two
 * helpers serve the pattern checks: woord reads the marks of a dealt sum as letters, and
 * toegestaan builds the same kind of words from the rule.
 */
#include "Spel.h"
#include "TestDoubles.h"
#include "Variant.h"

#include <QSet>
#include <QTest>

// Dealing sums: the draws, the result row and the hiding patterns.
class TstSom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eigenschappen_data();
    void eigenschappen();
    void vasteSommen_data();
    void vasteSommen();
    void volgordeVanDeTrekkingen();
};

// The column word of the marks, column 0 first: T when the top digit is hidden, B when the bottom.
static QString woord(const Spel& s)
{
    QString w;
    for (int c = 0; c < s.n(); ++c) {
        const bool boven = s.markering(c) == Markering::Wachtend;
        const bool onder = s.markering(s.n() + c) == Markering::Wachtend;
        // A column with both digits hidden, or neither, gives x. No permitted word contains an x,
        // so such a sum fails the comparison of the sets.
        w += boven && !onder ? QLatin1Char('T') : !boven && onder ? QLatin1Char('B') : QLatin1Char('x');
    }
    return w;
}

// Every mix that may be hidden, from the rule rather than from the table.
static QSet<QString> toegestaan(int n)
{
    QSet<QString> set;
    for (int bits = 0; bits < (1 << n); ++bits) {
        QString w;
        int boven = 0;
        for (int c = 0; c < n; ++c) {
            // The highest bit belongs to column 0, so for five columns the bits 00011 read BBBTT.
            const bool t = bits & (1 << (n - 1 - c));
            w += t ? QLatin1Char('T') : QLatin1Char('B');
            boven += t;
        }
        // This leaves 8 - 2 = 6 words for three columns, 6 for four (two of each) and 10 + 10 - 1
        // = 19 for five, the numbers in the table of eigenschappen.
        if ((n == 3 && boven != 0 && boven != 3) || (n == 4 && boven == 2) ||
            (n == 5 && (boven == 2 || boven == 3) && w != QLatin1String("BBBTT")))
            set.insert(w);
    }
    return set;
}

void TstSom::eigenschappen_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<int>("patronen");
    QTest::newRow("drie cijfers") << 1 << 6;
    QTest::newRow("vier cijfers") << 2 << 6;
    QTest::newRow("vijf cijfers") << 3 << 19;
}

void TstSom::eigenschappen()
{
    QFETCH(int, nummer);
    QFETCH(int, patronen);
    const Variant& v = Varianten::variant(nummer);
    Spel spel(v);
    // A fixed seed for each variant makes every run deal the same sums, so a failure can be
    // repeated.
    SeededRandom random(1234u + nummer);
    QSet<QString> gezien;
    bool carryGezien = false, geenCarryGezien = false, nulGezien = false;
    for (int som = 0; som < 3000; ++som) {
        spel.klikGetal(0); // leftover state from the previous sum must not survive
        spel.NieuweSom(random);
        const int n = v.n;
        QCOMPARE(spel.txtOpgelost(), 0);
        gezien.insert(woord(spel));
        for (int i = 0; i < 2 * n; ++i) {
            QVERIFY(spel.txtGetal1()[i] >= 1 && spel.txtGetal1()[i] <= 9);
            const bool verborgen = spel.markering(i) == Markering::Wachtend;
            QVERIFY(verborgen || spel.markering(i) == Markering::Getoond);
            QCOMPARE(spel.tekst(i), verborgen ? QStringLiteral("?") : QString::number(spel.txtGetal1()[i]));
        }
        const long long a = spel.txtGetalA().toLongLong(), b = spel.txtGetalB().toLongLong();
        QCOMPARE(spel.txtGetalA().size(), n);
        QCOMPARE(spel.txtGetalC(), QString::number(a + b));
        QString rij;
        for (int d : spel.txtGetal3())
            rij += QString::number(d);
        // The row may start with the 0 of an unused carry place, which drops out when it is read
        // as a number: 0222 is 222.
        QCOMPARE(rij.toLongLong(), a + b);
        QCOMPARE(spel.carryZichtbaar(), spel.txtGetalC().size() == n + 1);
        carryGezien |= spel.carryZichtbaar();
        geenCarryGezien |= !spel.carryZichtbaar();
        // Skips the carry place, where a 0 only means that there is no carry, and looks for a real
        // 0 within the result.
        nulGezien |= rij.mid(1).contains(QLatin1Char('0'));
    }
    QCOMPARE(random.seeds, 3000);
    QVERIFY(carryGezien && geenCarryGezien && nulGezien);
    // Comparing the sizes first reports how many patterns were met before the sets themselves are
    // compared.
    QCOMPARE(gezien.size(), patronen);
    QCOMPARE(gezien, toegestaan(v.n));
}

void TstSom::vasteSommen_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<double>("r");
    QTest::addColumn<QString>("som");
    QTest::addColumn<QString>("rij");
    QTest::newRow("111 + 111") << 1 << 0.0 << QStringLiteral("222") << QStringLiteral("0222");
    QTest::newRow("999 + 999") << 1 << 0.95 << QStringLiteral("1998") << QStringLiteral("1998");
    // The single value serves every draw, so all digits are equal. The rows fit a digit of 1 + the
    // whole part of 9 * r: 0.45 gives 4.05 and so a 5.
    QTest::newRow("5555 + 5555") << 2 << 0.45 << QStringLiteral("11110") << QStringLiteral("11110");
    QTest::newRow("99999 + 99999") << 3 << 0.999 << QStringLiteral("199998") << QStringLiteral("199998");
}

void TstSom::vasteSommen()
{
    QFETCH(int, nummer);
    QFETCH(double, r);
    QFETCH(QString, som);
    QFETCH(QString, rij);
    Spel spel(Varianten::variant(nummer));
    SequenceRandom random;
    random.values = {r};
    spel.NieuweSom(random);
    QCOMPARE(spel.txtGetalC(), som);
    QString gelezen;
    for (int d : spel.txtGetal3())
        gelezen += QString::number(d);
    QCOMPARE(gelezen, rij);
    QCOMPARE(spel.carryZichtbaar(), rij.at(0) == QLatin1Char('1'));
}

void TstSom::volgordeVanDeTrekkingen()
{
    // Digits are drawn top number first, most significant first; the pattern comes last.
    Spel spel(Varianten::variant(2));
    SequenceRandom random;
    random.values = {0.0, 0.12, 0.23, 0.34, 0.45, 0.56, 0.67, 0.78, 0.99};
    spel.NieuweSom(random);
    QCOMPARE(spel.txtGetalA(), QStringLiteral("1234"));
    QCOMPARE(spel.txtGetalB(), QStringLiteral("5678"));
    QCOMPARE(spel.txtGetalC(), QStringLiteral("6912"));
    QCOMPARE(spel.patroon(), 6);
    // Hidden are places 1 and 2 in the top number and 4 and 7 in the bottom one, which lie in
    // columns 0 and 3.
    QCOMPARE(woord(spel), QStringLiteral("BTTB"));
    // Eight digits and one pattern: a further draw would shift every later sum.
    QCOMPARE(random.position, 9);
    // The dealt digit survives behind its "?".
    QCOMPARE(spel.tekst(1), QStringLiteral("?"));
    QCOMPARE(spel.txtGetal1()[1], 2);
}

QTEST_APPLESS_MAIN(TstSom)
#include "tst_som.moc"
