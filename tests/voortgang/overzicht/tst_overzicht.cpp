/*
 * Checks, on made-up figures held in memory, the texts for shares and months, the sorted order of
 * the class table and the matching of typed names. Qt Test runs each test once per row that its
 * _data partner adds, and QTEST compares a result with the row's column of the given name. Two
 * small helpers build the input for both the rows and the tests. The table test fills a real tree
 * widget and reads the names back in the order shown, so it covers the sorting as the view does
 * it.
 */
#include "Advies.h"
#include "KlasTabel.h"
#include "Overzicht.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

// The figures a parent reads without a record: a share with its count and the minimum, the two
// sentences and their one limit, and the class table's order with shares of too few answers.
class TstOverzicht : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void telling_data();
    void telling();
    void zinnen_data();
    void zinnen();
    void klasVolgorde_data();
    void klasVolgorde();
    void zoekVorm_data();
    void zoekVorm();
};

namespace {
Overzicht::Telling t(int aantal, int goed)
{
    return {aantal, goed};
}

// A month with these first answers without and with a carry (in the units and the tens).
Overzicht maand(Overzicht::Telling zonder, Overzicht::Telling met)
{
    Overzicht o;
    o.speler = QStringLiteral("ANNA");
    // A fixed day, because the sentence for a month without play spells it out as "15 april 2024".
    o.laatstGespeeld = QDate(2024, 4, 15);
    // The kind is set by the first argument: answers without a carry go in at column 1, those with
    // a carry at column 2, so the two shares stay apart.
    o.soort.tel(false, 1, zonder);
    o.soort.tel(true, 2, met);
    // The total is set by hand and must match the two counts added above; with both at zero the
    // month counts as not played.
    o.antwoorden = zonder.aantal + met.aantal;
    return o;
}
} // namespace

void TstOverzicht::telling_data()
{
    QTest::addColumn<int>("aantal");
    QTest::addColumn<int>("goed");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("telt");
    // No answers at all has its own word, without a percentage or a count.
    QTest::newRow("geen antwoorden") << 0 << 0 << "geen" << false;
    QTest::newRow("één fout antwoord") << 1 << 0 << "te weinig · 1" << false;
    QTest::newRow("net te weinig") << 9 << 9 << "te weinig · 9" << false;
    // Ten is the first count that shows a percentage: 9 right out of 9 is still too few, while 8
    // out of 10 gives 80 %.
    QTest::newRow("net genoeg") << 10 << 8 << "80 % · 10" << true;
    QTest::newRow("afgerond naar boven") << 41 << 32 << "78 % · 41" << true;
    // An exact half tells rounding up apart from cutting off or rounding to even, which would both
    // give 82.
    QTest::newRow("half naar boven") << 40 << 33 << "83 % · 40" << true; // 82,5
    QTest::newRow("alles goed") << 232 << 232 << "100 % · 232" << true;
}

void TstOverzicht::telling()
{
    QFETCH(int, aantal);
    QFETCH(int, goed);
    QTEST(t(aantal, goed).tekst(), "tekst");
    QTEST(t(aantal, goed).telt(), "telt");
}

void TstOverzicht::zinnen_data()
{
    QTest::addColumn<Overzicht>("o");
    QTest::addColumn<QString>("zin");
    QTest::addColumn<int>("toon");
    QTest::addColumn<QString>("stap");
    // The tone travels as a plain int, so the column, these values and the cast in the test must
    // keep the same type.
    const int gewoon = int(Advies::Toon::Gewoon), goed = int(Advies::Toon::Goed);
    QTest::newRow("niet gespeeld")
        << maand(t(0, 0), t(0, 0))
        << "ANNA heeft in de laatste 30 dagen niet gespeeld. Laatst gespeeld op 15 april 2024." << gewoon
        << "Volgende stap: een paar sommen per week houden het rekenen vers.";
    // Together these are 18 answers, but neither kind reaches 10: the minimum holds for each kind
    // apart, not for the sum.
    QTest::newRow("te weinig") << maand(t(9, 0), t(9, 9))
                               << "In de laatste 30 dagen zijn er nog te weinig cijfers ingevuld om iets te zeggen: "
                                  "daarvoor zijn er minstens 10 in één soort kolom nodig."
                               << gewoon
                               << "Volgende stap: nog een paar sommen spelen, dan staat hier wat er te oefenen valt.";
    // One limit: 80 % is good, 79 % is hard; a share of too few never decides.
    QTest::newRow("op de grens goed")
        << maand(t(10, 8), t(5, 0))
        << "In de laatste 30 dagen gaat het rekenen goed: bij elke soort kolom is "
           "minstens 80 % van de cijfers in één keer goed."
        << goed << "Volgende stap: een som met een cijfer meer proberen, via Instellen in het spel.";
    // Both kinds together would be 99 of 120, or 82.5 %, above the limit. The sentence still names
    // the kind without a carry, as each kind is judged by its own share.
    QTest::newRow("net onder de grens") << maand(t(100, 79), t(20, 20))
                                        << "In de laatste 30 dagen gaan de kolommen zonder onthouden nog moeilijk: 79 "
                                           "van de 100 cijfers in één keer goed (79 %)."
                                        << gewoon
                                        << "Volgende stap: de optelsommen tot twintig samen oefenen, zonder haast.";
    // Without a carry 38 of 40 is 95 %, so only the kind with a carry, at 60 %, is named, and the
    // next step is about that kind too.
    QTest::newRow("onthouden moeilijk") << maand(t(40, 38), t(40, 24))
                                        << "In de laatste 30 dagen gaan de kolommen met onthouden nog moeilijk: 24 van "
                                           "de 40 cijfers in één keer goed (60 %)."
                                        << gewoon
                                        << "Volgende stap: samen sommen met onthouden oefenen. Zeg hardop wat je "
                                           "onthoudt en schrijf het klein boven de volgende kolom.";
}

void TstOverzicht::zinnen()
{
    QFETCH(Overzicht, o);
    const Advies::Zin zin = Advies::hoeHetGaat(o);
    QTEST(zin.tekst, "zin");
    QTEST(int(zin.toon), "toon");
    QTEST(Advies::volgendeStap(o), "stap");
}

void TstOverzicht::klasVolgorde_data()
{
    // The column number as the tree counts it, from 0, where the name stands.
    QTest::addColumn<int>("kolom");
    QTest::addColumn<int>("richting");
    QTest::addColumn<QStringList>("volgorde");
    // JIP has one answer of each kind, all wrong: never first or last among the told shares.
    QTest::newRow("met onthouden, oplopend") << 4 << int(Qt::AscendingOrder) << QStringList{"EVA", "BAS", "JIP"};
    // BAS has 18 of 20 (90 %) and EVA 3 of 12 (25 %). Turning the direction swaps these two but
    // leaves JIP last, so simply reversing the ascending order would fail here.
    QTest::newRow("met onthouden, aflopend") << 4 << int(Qt::DescendingOrder) << QStringList{"BAS", "EVA", "JIP"};
    // BAS has 50 % and EVA 95 %. JIP's 0 of 1 would come first if it were ranked as 0 %.
    QTest::newRow("zonder onthouden, oplopend") << 3 << int(Qt::AscendingOrder) << QStringList{"BAS", "EVA", "JIP"};
    // The number of sums has no minimum: JIP is last here because 1 is less than 5 and 9.
    QTest::newRow("sommen, aflopend") << 1 << int(Qt::DescendingOrder) << QStringList{"EVA", "BAS", "JIP"};
}

void TstOverzicht::klasVolgorde()
{
    QFETCH(int, kolom);
    QFETCH(int, richting);
    Lezer::Lijst lijst;
    lijst.metCijfers = true;
    auto kind = [](const char* naam, int sommen, Overzicht::Telling zonder, Overzicht::Telling met) {
        Overzicht::Kind k{QLatin1String(naam), QDate(2024, 4, 1), sommen, {}};
        k.soort.tel(false, 1, zonder);
        k.soort.tel(true, 2, met);
        return k;
    };
    lijst.kinderen = {kind("BAS", 5, t(20, 10), t(20, 18)), kind("EVA", 9, t(20, 19), t(12, 3)),
                      kind("JIP", 1, t(1, 0), t(1, 0))};
    KlasTabel tabel;
    tabel.vul(lijst);
    // The sort comes after the filling, and the loop below then reads the names from top to bottom
    // as shown.
    tabel.tabel()->sortByColumn(kolom, Qt::SortOrder(richting));
    QStringList volgorde;
    for (int i = 0; i < tabel.tabel()->topLevelItemCount(); ++i)
        volgorde << tabel.tabel()->topLevelItem(i)->text(0);
    QTEST(volgorde, "volgorde");
    // The row is looked up by name, since its place depends on the sort. The cell must still tell
    // the count of 1, although that share is not ranked.
    QCOMPARE(tabel.tabel()->findItems(QStringLiteral("JIP"), Qt::MatchExactly).value(0)->text(4),
             QStringLiteral("te weinig · 1"));
}

void TstOverzicht::zoekVorm_data()
{
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QString>("naam");
    QTest::addColumn<bool>("gevonden");
    QTest::newRow("accent") << "zoe"
                            << "ZOË" << true;
    QTest::newRow("hoofdletters") << "Daan"
                                  << "DAAN" << true;
    // Typed in small letters with the accent, and found in the middle of the name, not just at its
    // start.
    QTest::newRow("deel") << "ëlle"
                          << "NOËLLE" << true;
    // A row that must not match, so a search form that lets everything through fails.
    QTest::newRow("ander kind") << "zoe"
                                << "ZARA" << false;
}

void TstOverzicht::zoekVorm()
{
    QFETCH(QString, getypt);
    QFETCH(QString, naam);
    // Both the name and the typed text go through the same conversion before the comparison;
    // converting one side alone would miss differences in case or accent.
    QTEST(KlasTabel::zoekVorm(naam).contains(KlasTabel::zoekVorm(getypt)), "gevonden");
}

// The class table uses a QTreeWidget, which needs the application object that this macro creates;
// the variant without a GUI would not do.
QTEST_MAIN(TstOverzicht)
#include "tst_overzicht.moc"
