// The help scroll without a window: reading the text, the colour by height, which lines a frame
// needs, and the length of a pass.
#include "HelpScroll.h"

#include <QColor>
#include <QTest>

// Checks the help scroll as plain logic: bytes decoded and split into lines, the text colour at a
// height, whole passes tick by tick, and the range of lines a frame needs. The data functions feed
// rows to the test of the same name, while the other tests build their text with two shared
// helpers. A HelpScroll is loaded with lines and a pane height before it ticks; TekstY then starts
// at that height and drops one pixel a tick, with line k lying 18 pixels below line k - 1.
Q_DECLARE_METATYPE(QStringList)

namespace {
QStringList genummerd(int n)
{
    QStringList regels;
    for (int k = 1; k <= n; ++k)
        regels << QStringLiteral("regel %1").arg(k);
    return regels;
}

// Puts einde after every line, the last one included, so a test that needs an open last line has
// to cut the ending off itself.
QByteArray alsBestand(const QStringList& regels, const char* einde = "\r\n")
{
    QByteArray b;
    for (const QString& r : regels)
        b += r.toUtf8() + einde;
    return b;
}
} // namespace

class TstHelpScroll : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leesTekst_data();
    void leesTekst();
    void hooguit3000Regels();
    void kleur_data();
    void kleur();
    void ronde_data();
    void ronde();
    void legeTekst();
    void teTekenen();
};

void TstHelpScroll::leesTekst_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("regels");
    const QStringList tweeRegels{QStringLiteral("Een"), QStringLiteral("Twee")};
    QTest::newRow("CR LF") << QByteArray("Een\r\nTwee\r\n") << tweeRegels;
    QTest::newRow("LF") << QByteArray("Een\nTwee\n") << tweeRegels;
    QTest::newRow("both in one file") << QByteArray("Een\nTwee\r\n") << tweeRegels;
    QTest::newRow("last line without an end") << QByteArray("Een\r\nTwee") << tweeRegels;
    // Four line ends give four rows here: an empty line keeps its row, but the end of the last
    // line opens no further one.
    QTest::newRow("empty lines are rows")
        << QByteArray("Een\r\n\r\n\r\nTwee\r\n") << QStringList{QStringLiteral("Een"), {}, {}, QStringLiteral("Twee")};
    QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{QString()};
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("spaces kept") << QByteArray("  twee  spaties \r\n")
                                 << QStringList{QStringLiteral("  twee  spaties ")};
    QTest::newRow("UTF-8") << QByteArray("Zo\xC3\xAB en cr\xC3\xA8me\r\n")
                           << QStringList{QStringLiteral("Zoë en crème")};
    QTest::newRow("UTF-8 with a byte order mark")
        << QByteArray("\xEF\xBB\xBFHallo\r\n") << QStringList{QStringLiteral("Hallo")};
    QTest::newRow("Latin-1") << QByteArray("Zo\xEB en cr\xE8me\r\n") << QStringList{QStringLiteral("Zoë en crème")};
    // One byte that is not UTF-8 makes the whole file Latin-1.
    QTest::newRow("UTF-8 and one Latin-1 line")
        << QByteArray("cr\xC3\xA8me\r\nZo\xEB\r\n") << QStringList{QStringLiteral("crÃ¨me"), QStringLiteral("Zoë")};
    // C3 opens a two-byte sequence that is never completed, so the file counts as Latin-1 and the
    // byte becomes Ã.
    QTest::newRow("UTF-8 cut off at the end") << QByteArray("Zo\xC3") << QStringList{QStringLiteral("ZoÃ")};
}

void TstHelpScroll::leesTekst()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, regels);
    QCOMPARE(HelpScroll::leesTekst(bytes), regels);
}

void TstHelpScroll::hooguit3000Regels()
{
    const QStringList regels = HelpScroll::leesTekst(alsBestand(genummerd(3500)));
    QCOMPARE(regels, genummerd(3000));

    // Exactly 3000, the last without a line end.
    QByteArray precies = alsBestand(genummerd(3000), "\n");
    // One byte is the whole ending here because the lines end in a bare LF; after CR LF a lone CR
    // would be left behind.
    precies.chop(1);
    QCOMPARE(HelpScroll::leesTekst(precies), genummerd(3000));

    // What lies past the slots plays no part in telling UTF-8 from Latin-1.
    const QStringList metAccent = QStringList(genummerd(2999)) << QStringLiteral("Zoë");
    const QStringList gelezen = HelpScroll::leesTekst(alsBestand(metAccent) + "Zo\xEB\r\n");
    QCOMPARE(gelezen.size(), 3000);
    QCOMPARE(gelezen.last(), QStringLiteral("Zoë"));

    HelpScroll s;
    // laad caps the list by itself, also when the lines do not come from leesTekst.
    s.laad(genummerd(3001), 281);
    QCOMPARE(s.AantalRegels(), 3000);
}

// Red and green rise together while blue stays 255. The coloured rows fit y * 255 / 235, rounded:
// 200 gives 217 and 100 gives 109. From 235 on the value is held at 255, where 244 would otherwise
// give 265. At 30 and less the colour drops to black in one step, blue included.
void TstHelpScroll::kleur_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("kleur");
    const QColor wit(255, 255, 255), zwart(0, 0, 0);
    QTest::newRow("below the pane") << 300 << wit;
    QTest::newRow("245") << 245 << wit;
    QTest::newRow("244: white, capped") << 244 << wit;
    QTest::newRow("235") << 235 << wit;
    QTest::newRow("234") << 234 << QColor(254, 254, 255);
    QTest::newRow("200") << 200 << QColor(217, 217, 255);
    QTest::newRow("100") << 100 << QColor(109, 109, 255);
    QTest::newRow("47") << 47 << QColor(51, 51, 255);
    QTest::newRow("31") << 31 << QColor(34, 34, 255);
    QTest::newRow("30") << 30 << zwart;
    QTest::newRow("0") << 0 << zwart;
    QTest::newRow("above the pane") << -40 << zwart;
}

void TstHelpScroll::kleur()
{
    QFETCH(int, y);
    QFETCH(QColor, kleur);
    QCOMPARE(QColor(HelpScroll::kleur(y)), kleur);
}

void TstHelpScroll::ronde_data()
{
    QTest::addColumn<int>("regels");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("laatsteY"); // TekstY of the frame that ends the first pass
    QTest::addColumn<int>("tikken");   // that frame's tick, counted from the load
    // A pass ends in the frame where the last line's y is -26: with 10 lines TekstY is then -26 -
    // 10 * 18 = -206. Tick 1 draws at H, so the frame at TekstY is tick H - TekstY + 1, here 281 +
    // 206 + 1 = 488.
    QTest::newRow("10 lines") << 10 << 281 << -206 << 281 + 207;
    QTest::newRow("1 line") << 1 << 100 << -44 << 145;
    QTest::newRow("3000 lines") << 3000 << 281 << -54026 << 54308;
}

void TstHelpScroll::ronde()
{
    QFETCH(int, regels);
    QFETCH(int, H);
    QFETCH(int, laatsteY);
    QFETCH(int, tikken);
    HelpScroll s;
    int geladen = 0;
    // Called once directly and then by tik at the end of each pass, so geladen must be 2 after the
    // first pass and 3 after the second.
    const auto laadStappen = [&] {
        ++geladen;
        s.laad(genummerd(regels), H);
    };
    laadStappen();
    QVERIFY(!s.sluitKnop());
    QCOMPARE(s.TekstY, H);

    int tik = 0, getekendBij = 0;
    HelpScroll::Tik uitkomst = HelpScroll::Tik::Verder;
    // The cap stops the loop if a pass never ends; the longest row needs 54308 ticks, well below
    // it.
    while (uitkomst == HelpScroll::Tik::Verder && tik < 100000) {
        ++tik;
        // Taken before the call, because tik moves TekstY on and, at the end of a pass, resets it
        // through the load steps.
        getekendBij = s.TekstY;
        if (tik == 20)
            QCOMPARE(s.y(1), H - 1); // line 1 enters the pane at the bottom edge
        uitkomst = s.tik(laadStappen);
        if (uitkomst == HelpScroll::Tik::Verder)
            QVERIFY(!s.sluitKnop());
    }
    QCOMPARE(getekendBij, laatsteY);
    QCOMPARE(tik, tikken);
    QCOMPARE(geladen, 2);
    // The next pass starts one pixel up: the tick's own step follows the restart.
    QCOMPARE(s.TekstY, H - 1);
    QVERIFY(s.sluitKnop());

    // The second pass is one tick shorter, with the close button visible all through it.
    int tweede = 0;
    // The body has to run before the test, as uitkomst still holds the end of the first pass.
    do {
        ++tweede;
        uitkomst = s.tik(laadStappen);
        QVERIFY(s.sluitKnop());
    } while (uitkomst == HelpScroll::Tik::Verder && tweede < 100000);
    QCOMPARE(tweede, tikken - 1);
    QCOMPARE(geladen, 3);
}

void TstHelpScroll::legeTekst()
{
    HelpScroll s;
    int geladen = 0;
    s.laad({}, 281);
    QVERIFY(s.sluitKnop()); // at once: otherwise the window could never be closed
    // Far more ticks than the 281 pixels of the pane: without lines no pass ever ends, so the load
    // steps are not called.
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(s.tik([&] { ++geladen; }), HelpScroll::Tik::Verder);
    QCOMPARE(geladen, 0);
    QVERIFY(s.sluitKnop());
    const HelpScroll::Bereik te = s.teTekenen(19, 38);
    QVERIFY(te.eerste > te.laatste);
}

// The range is computed; it must be the lines a loop over all of them would find.
void TstHelpScroll::teTekenen()
{
    for (int n : {1, 2, 10, 300}) {
        for (const auto& [boven, onder] : {std::pair{0, 1}, std::pair{19, 38}, std::pair{5, 60}}) {
            HelpScroll s;
            s.laad(genummerd(n), 281);
            for (s.TekstY = 281 + boven + 40; s.TekstY > -HelpScroll::Afstand * n - onder - 40; --s.TekstY) {
                int eerste = 0, laatste = -1;
                for (int k = 1; k <= n; ++k) {
                    // Line k counts when its strip from y - boven to y + onder overlaps the pane;
                    // with margins 19 and 38 that means y from -37 to 299. As y grows with k, the
                    // hits are consecutive, and the first and last describe them all.
                    if (s.y(k) + onder > 0 && s.y(k) - boven < 281) {
                        if (eerste == 0)
                            eerste = k;
                        laatste = k;
                    }
                }
                const HelpScroll::Bereik te = s.teTekenen(boven, onder);
                const QString waar =
                    QStringLiteral("n %1, TekstY %2, margins %3/%4").arg(n).arg(s.TekstY).arg(boven).arg(onder);
                // For an empty range only the order of the two ends is fixed, not which numbers
                // they hold.
                if (eerste == 0)
                    QVERIFY2(te.eerste > te.laatste, qPrintable(waar));
                else
                    QVERIFY2(te.eerste == eerste && te.laatste == laatste, qPrintable(waar));
            }
        }
    }
}

QTEST_APPLESS_MAIN(TstHelpScroll)
#include "tst_helpscroll.moc"
