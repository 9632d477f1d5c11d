#include "Foutsoort.h"
#include "Spel.h"
#include "Speler.h"
#include "TestDoubles.h"
#include "Variant.h"

#include <QTest>

// Answering marks and counting points, without a window.
class TstSpel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void klikreeksen_data();
    void klikreeksen();
    void klikOpNietGroeneMarkering();
    void hulpNaFouten();
    void onthoudenBoven();
    void laatsteMarkeringLostOp_data();
    void laatsteMarkeringLostOp();
    void stappenNaEenCijfer_data();
    void stappenNaEenCijfer();
    void somVoorgelezen();
    void puntenBlijvenOp32767();
    void resultaatVanHetScherm();
    void toetsenbordFocus();
    void speler_data();
    void speler();
};

namespace {
// The draws of a four-digit sum 1234 + 5678 with the marks on places 1, 2, 4 and 7.
void deelVasteSom(Spel& spel)
{
    SequenceRandom random;
    random.values = {0.0, 0.12, 0.23, 0.34, 0.45, 0.56, 0.67, 0.78, 0.99, 0.0, 0.0};
    spel.NieuweSom(random);
}

int verborgen(const Spel& spel, int k)
{
    for (int i = 0, gevonden = 0; i < 2 * spel.n(); ++i)
        if (spel.markering(i) == Markering::Wachtend && gevonden++ == k)
            return i;
    return -1;
}

// Answers the first waiting mark right; a solved sum is followed by the next, as on the screen.
void antwoordGoed(Spel& spel)
{
    const int plaats = verborgen(spel, 0);
    spel.klikGetal(plaats);
    if (spel.klikCijfer(spel.txtGetal1()[plaats]).oordeel == Spel::Oordeel::Opgelost)
        deelVasteSom(spel);
}

// The fixed sum on a screen that has earned `punten` points by right answers before it.
Spel vasteSom(int nummer = 2, int punten = 0)
{
    Spel spel(Varianten::variant(nummer));
    deelVasteSom(spel);
    while (spel.Punten() < punten)
        antwoordGoed(spel);
    deelVasteSom(spel);
    return spel;
}
// The steps as words, so that a table row reads as the order a child meets them in.
QStringList woorden(const QList<Stap>& stappen)
{
    QStringList w;
    for (const Stap& s : stappen) {
        switch (s.soort) {
        case Stap::Soort::KnoppenUit:
            w << QStringLiteral("knoppen uit");
            break;
        case Stap::Soort::Toon:
            w << QStringLiteral("toon");
            break;
        case Stap::Soort::Geluid:
            w << (s.geluid == Stap::Klank::Goed ? QStringLiteral("geluid goed") : QStringLiteral("geluid fout"));
            break;
        case Stap::Soort::NeemAntwoord:
            w << QStringLiteral("antwoord");
            break;
        case Stap::Soort::NeemSom:
            w << QStringLiteral("som");
            break;
        case Stap::Soort::Bericht:
            w << QStringLiteral("bericht: ") + s.tekst;
            break;
        case Stap::Soort::BewaarScore:
            w << QStringLiteral("bewaar");
            break;
        case Stap::Soort::NieuweSom:
            w << QStringLiteral("nieuwe som");
            break;
        case Stap::Soort::LaatMuisVrij:
            w << QStringLiteral("vrij");
            break;
        }
    }
    return w;
}
} // namespace

void TstSpel::klikreeksen_data()
{
    QTest::addColumn<int>("startPunten");
    QTest::addColumn<QList<int>>("cijfers"); // -1 stands for the right digit
    QTest::addColumn<int>("punten");
    QTest::addColumn<int>("markering");
    QTest::addColumn<QList<int>>("hulpen");  // the hint's level after each digit
    QTest::addColumn<QStringList>("fouten"); // the kind of error of each digit
    // The mark is the 2 of 1234 over 5678: ? + 6 + 1 = 9.
    QTest::newRow("fout, fout, goed") << 5 << QList<int>{9, 8, -1} << 4 << int(Markering::Getoond)
                                      << QList<int>{1, 2, 0} << QStringList{"slordig", "slordig", ""};
    QTest::newRow("nul blijft nul") << 0 << QList<int>{9, 9, 9} << 0 << int(Markering::Fout) << QList<int>{1, 2, 3}
                                    << QStringList{"slordig", "gok", "gok"};
    QTest::newRow("bodem, dan goed") << 1 << QList<int>{0, 0, -1} << 1 << int(Markering::Getoond) << QList<int>{1, 2, 0}
                                     << QStringList{"slordig", "gok", ""};
    QTest::newRow("nul is nooit goed") << 3 << QList<int>{0} << 2 << int(Markering::Fout) << QList<int>{1}
                                       << QStringList{"slordig"};
    QTest::newRow("meteen goed") << 0 << QList<int>{-1} << 1 << int(Markering::Getoond) << QList<int>{0}
                                 << QStringList{""};
    QTest::newRow("vergeten, opgeteld, gok, slordig, goed")
        << 5 << QList<int>{3, 5, 3, 7, -1} << 2 << int(Markering::Getoond) << QList<int>{1, 2, 3, 3, 0}
        << QStringList{"onthouden_vergeten", "opgeteld", "gok", "slordig", ""};
}

void TstSpel::klikreeksen()
{
    QFETCH(int, startPunten);
    QFETCH(QList<int>, cijfers);
    QFETCH(int, punten);
    QFETCH(int, markering);
    QFETCH(QList<int>, hulpen);
    QFETCH(QStringList, fouten);
    Spel spel = vasteSom(2, startPunten);
    QCOMPARE(spel.Punten(), startPunten);
    const int plaats = verborgen(spel, 0);
    QVERIFY(spel.klikGetal(plaats));
    QCOMPARE(spel.markering(plaats), Markering::Gekozen);
    QCOMPARE(spel.txtKeuze2(), spel.txtGetal1()[plaats]);
    QList<int> niveaus;
    QStringList soorten;
    for (int d : cijfers) {
        const int cijfer = d < 0 ? spel.txtGetal1()[plaats] : d;
        const Spel::Uitkomst u = spel.klikCijfer(cijfer);
        QCOMPARE(u.oordeel, d < 0 ? Spel::Oordeel::Goed : Spel::Oordeel::Fout);
        QCOMPARE(spel.txtKeuze3(), QString::number(cijfer));
        // The sound, the colours and the record come as they always did, whatever the hint.
        const QStringList goed{"knoppen uit", "toon", "antwoord", "vrij"}, fout{"toon", "geluid fout", "antwoord"};
        QCOMPARE(woorden(u.stappen), d < 0 ? goed : fout);
        QCOMPARE(u.hulp, spel.hulp());
        niveaus << u.hulp.niveau;
        soorten << Fouten::naam(u.antwoord.fout);
    }
    QCOMPARE(niveaus, hulpen);
    QCOMPARE(soorten, fouten);
    QCOMPARE(int(spel.Punten()), punten);
    QCOMPARE(int(spel.markering(plaats)), markering);
    QCOMPARE(spel.aanHetAntwoorden(), markering != int(Markering::Getoond));
    QCOMPARE(spel.tekst(plaats),
             markering == int(Markering::Getoond) ? QString::number(spel.txtGetal1()[plaats]) : QStringLiteral("?"));
    QCOMPARE(spel.txtOpgelost(), markering == int(Markering::Getoond) ? 1 : 0);
}

void TstSpel::klikOpNietGroeneMarkering()
{
    Spel spel = vasteSom();
    const int eerste = verborgen(spel, 0), tweede = verborgen(spel, 1);
    int getoond = 0;
    while (spel.markering(getoond) != Markering::Getoond)
        ++getoond;
    QVERIFY(!spel.klikGetal(getoond)); // a shown digit
    QVERIFY(spel.klikGetal(eerste));
    QVERIFY(!spel.klikGetal(eerste)); // the blue mark itself
    QVERIFY(!spel.klikGetal(tweede)); // one mark at a time
    QCOMPARE(spel.klikCijfer((spel.txtGetal1()[eerste] % 9) + 1).oordeel, Spel::Oordeel::Fout);
    QVERIFY(!spel.klikGetal(eerste)); // the dark red mark
    QCOMPARE(spel.txtKeuze(), eerste);
    QCOMPARE(spel.markering(tweede), Markering::Wachtend);
    // A digit with no mark being answered changes nothing.
    QCOMPARE(spel.klikCijfer(spel.txtGetal1()[eerste]).oordeel, Spel::Oordeel::Goed);
    QCOMPARE(spel.klikCijfer(spel.txtGetal1()[eerste]).oordeel, Spel::Oordeel::Genegeerd);
    QCOMPARE(int(spel.Punten()), 1);
}

// The ladder on one mark, 1234 + 5678 with the 2 hidden (? + 6 + 1 = 9): why, then the column worked
// out, then the button; the facts of every answer go with it, and the hint goes with the right digit.
void TstSpel::hulpNaFouten()
{
    Spel spel = vasteSom(2, 3);
    QVERIFY(spel.klikGetal(1));
    QCOMPARE(spel.hulp().niveau, 0);
    const Kolom kolom{3, true, true, false};

    Spel::Uitkomst u = spel.klikCijfer(3);
    QCOMPARE(u.antwoord, (Spel::Feiten{1, kolom, 3, 2, true, Foutsoort::OnthoudenVergeten, 0, 2, 1, false}));
    QCOMPARE(u.hulp.niveau, 1);
    QCOMPARE(u.hulp.zin, QStringLiteral("Vergeet de 1 niet die je onthouden hebt!"));
    QVERIFY(u.hulp.onthouden);
    QCOMPARE(u.hulp.uitgewerkt, QString());
    QCOMPARE(u.hulp.knop, -1);

    u = spel.klikCijfer(5);
    QCOMPARE(u.antwoord, (Spel::Feiten{1, kolom, 5, 2, false, Foutsoort::Opgeteld, 1, 1, 2, false}));
    QCOMPARE(u.hulp.niveau, 2);
    QCOMPARE(u.hulp.zin, QStringLiteral("Niet optellen! Welk cijfer moet erbij?"));
    QCOMPARE(u.hulp.uitgewerkt, QStringLiteral("? + 6 + 1 = 9"));
    QCOMPARE(u.hulp.knop, -1);

    u = spel.klikCijfer(9);
    QCOMPARE(u.antwoord.hulp, 2);
    QCOMPARE(u.hulp.niveau, 3);
    QCOMPARE(u.hulp.uitgewerkt, QStringLiteral("? + 6 + 1 = 9"));
    QCOMPARE(u.hulp.knop, 2);
    QCOMPARE(spel.hulp(), u.hulp);

    u = spel.klikCijfer(2);
    QCOMPARE(u.oordeel, Spel::Oordeel::Goed);
    QCOMPARE(u.antwoord, (Spel::Feiten{1, kolom, 2, 2, false, Foutsoort::Geen, 3, 1, 3, false}));
    QCOMPARE(u.hulp, Hulp{});
    QCOMPARE(spel.hulp(), Hulp{});

    // The next mark starts its own ladder.
    QVERIFY(spel.klikGetal(2));
    u = spel.klikCijfer(9);
    QVERIFY(u.antwoord.eerste);
    QCOMPARE(u.antwoord.hulp, 0);
    QCOMPARE(u.hulp.niveau, 1);
    // An ignored click tells nothing new.
    spel.klikCijfer(spel.txtGetal1()[2]);
    QCOMPARE(spel.klikCijfer(4).antwoord.plaats, -1);
}

// 1234 + 5678: the units and the tens carry, the hundreds do not. A carry shows above a column once
// the column on its right has no "?" left.
void TstSpel::onthoudenBoven()
{
    Spel spel = vasteSom();
    auto boven = [&] {
        QList<bool> b;
        for (int k = 1; k <= 5; ++k)
            b << spel.onthoudenBoven(k);
        return b;
    };
    QCOMPARE(boven(), (QList<bool>{false, false, false, false, false}));
    spel.klikGetal(7); // the 8 of the units
    QCOMPARE(boven(), (QList<bool>{false, false, false, false, false}));
    spel.klikCijfer(8);
    QCOMPARE(boven(), (QList<bool>{false, true, false, false, false}));
    spel.klikGetal(1); // the hundreds: complete, but they do not carry
    spel.klikCijfer(2);
    QCOMPARE(boven(), (QList<bool>{false, true, false, false, false}));
    spel.klikGetal(2); // the tens
    spel.klikCijfer(3);
    QCOMPARE(boven(), (QList<bool>{false, true, true, false, false}));
}

void TstSpel::laatsteMarkeringLostOp_data()
{
    QTest::addColumn<int>("nummer");
    QTest::newRow("drie") << 1;
    QTest::newRow("vier") << 2;
    QTest::newRow("vijf") << 3;
}

void TstSpel::laatsteMarkeringLostOp()
{
    QFETCH(int, nummer);
    Spel spel = vasteSom(nummer);
    for (int k = 0; k < spel.n(); ++k) {
        const int plaats = verborgen(spel, 0);
        QVERIFY(spel.klikGetal(plaats));
        QCOMPARE(spel.klikCijfer(spel.txtGetal1()[plaats]).oordeel,
                 k == spel.n() - 1 ? Spel::Oordeel::Opgelost : Spel::Oordeel::Goed);
    }
    QCOMPARE(spel.txtOpgelost(), spel.n());
    QCOMPARE(int(spel.Punten()), spel.n());
    QCOMPARE(spel.sommen(), 1);
    // The next sum starts afresh; the points and the solved count stay.
    deelVasteSom(spel);
    QCOMPARE(spel.txtOpgelost(), 0);
    QCOMPARE(spel.sommen(), 1);
    QCOMPARE(int(spel.Punten()), spel.n());
}

enum Cijfer { Juist = -1, Verkeerd = -2 };

void TstSpel::stappenNaEenCijfer_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<int>("punten");   // earned before this sum
    QTest::addColumn<int>("alGoed");   // marks of this sum answered right before
    QTest::addColumn<bool>("gekozen"); // a mark is being answered
    QTest::addColumn<int>("cijfer");   // a digit, or Juist / Verkeerd
    QTest::addColumn<int>("oordeel");
    QTest::addColumn<QStringList>("stappen");
    const QStringList fout{"toon", "geluid fout", "antwoord"};
    const QStringList goed{"knoppen uit", "toon", "antwoord", "vrij"};
    const QStringList opgelost{
        "knoppen uit", "toon",       "geluid goed",
        "antwoord",    "som",        "bericht: Proficiat ! Je hebt de som opgelost !\r\n\r\nProbeer de volgende eens.",
        "bewaar",      "nieuwe som", "vrij"};
    const int F = int(Spel::Oordeel::Fout), G = int(Spel::Oordeel::Goed), O = int(Spel::Oordeel::Opgelost),
              X = int(Spel::Oordeel::Genegeerd);
    QTest::newRow("fout") << 2 << 3 << 0 << true << int(Verkeerd) << F << fout;
    QTest::newRow("fout bij 0 punten klinkt ook") << 2 << 0 << 0 << true << int(Verkeerd) << F << fout;
    QTest::newRow("0 is nooit goed") << 2 << 0 << 1 << true << 0 << F << fout;
    QTest::newRow("goed, eerste van vier") << 2 << 0 << 0 << true << int(Juist) << G << goed;
    QTest::newRow("goed, derde van vier") << 2 << 0 << 2 << true << int(Juist) << G << goed;
    QTest::newRow("laatste van drie") << 1 << 0 << 2 << true << int(Juist) << O << opgelost;
    QTest::newRow("laatste van vier") << 2 << 5 << 3 << true << int(Juist) << O << opgelost;
    QTest::newRow("laatste van vijf") << 3 << 0 << 4 << true << int(Juist) << O << opgelost;
    QTest::newRow("geen markering gekozen") << 2 << 0 << 1 << false << 5 << X << QStringList();
    QTest::newRow("geen cijfer: 10") << 2 << 0 << 0 << true << 10 << X << QStringList();
    QTest::newRow("geen cijfer: -3") << 2 << 0 << 0 << true << -3 << X << QStringList();
}

// What a digit click leads to, step by step, decided without a window.
void TstSpel::stappenNaEenCijfer()
{
    QFETCH(int, nummer);
    QFETCH(int, punten);
    QFETCH(int, alGoed);
    QFETCH(bool, gekozen);
    QFETCH(int, cijfer);
    QFETCH(int, oordeel);
    QFETCH(QStringList, stappen);
    Spel spel = vasteSom(nummer, punten);
    for (int k = 0; k < alGoed; ++k)
        antwoordGoed(spel);
    const int plaats = verborgen(spel, 0);
    if (gekozen)
        QVERIFY(spel.klikGetal(plaats));
    const int juist = spel.txtGetal1()[plaats];
    const int d = cijfer == Juist ? juist : cijfer == Verkeerd ? juist % 9 + 1 : cijfer;
    const int sommenVoor = spel.sommen();
    const Spel::Uitkomst uitkomst = spel.klikCijfer(d);
    QCOMPARE(int(uitkomst.oordeel), oordeel);
    QCOMPARE(woorden(uitkomst.stappen), stappen);
    QCOMPARE(spel.sommen(), sommenVoor + (oordeel == int(Spel::Oordeel::Opgelost) ? 1 : 0));
}

// A reader hears the sum as the child sees it: hidden places as "vraagteken", a carry place only
// when the sum has one.
void TstSpel::somVoorgelezen()
{
    Spel spel = vasteSom();
    QCOMPARE(spel.somTekst(),
             QStringLiteral("De som: 1 vraagteken vraagteken 4 plus vraagteken 6 7 vraagteken is 6 9 1 2"));
    antwoordGoed(spel);
    QCOMPARE(spel.somTekst(), QStringLiteral("De som: 1 2 vraagteken 4 plus vraagteken 6 7 vraagteken is 6 9 1 2"));
    // 5555 + 5555: the carry place speaks.
    SequenceRandom random;
    random.values = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0};
    Spel vijven(Varianten::variant(2));
    vijven.NieuweSom(random);
    QVERIFY(vijven.somTekst().endsWith(QStringLiteral(" is 1 1 1 1 0")));
}

void TstSpel::puntenBlijvenOp32767()
{
    Spel spel = vasteSom(2, 32767);
    QCOMPARE(spel.Punten(), 32767);
    antwoordGoed(spel);
    QCOMPARE(spel.Punten(), 32767);
}

void TstSpel::resultaatVanHetScherm()
{
    // Two sums on the five-digit screen, one wrong digit in the second: what the score table is offered.
    Spel spel(Varianten::variant(3));
    QCOMPARE(spel.resultaat(QStringLiteral("ANNA")), (Resultaat{QStringLiteral("ANNA"), 0, 5, 0}));
    deelVasteSom(spel);
    for (int k = 0; k < 5; ++k)
        antwoordGoed(spel);
    const int plaats = verborgen(spel, 0);
    spel.klikGetal(plaats);
    spel.klikCijfer(spel.txtGetal1()[plaats] % 9 + 1);
    spel.klikCijfer(spel.txtGetal1()[plaats]);
    for (int k = 1; k < 5; ++k)
        antwoordGoed(spel);
    QCOMPARE(spel.resultaat(QStringLiteral("ANNA")), (Resultaat{QStringLiteral("ANNA"), 2, 5, 9}));
}

void TstSpel::toetsenbordFocus()
{
    // 1234 + 5678 with marks on places 1, 2, 4 and 7: columns B T T B, so the walk is 4, 1, 2, 7.
    Spel spel = vasteSom();
    QList<int> vooruit, achteruit;
    for (int van = -1, k = 0; k < 5; ++k)
        vooruit << (van = spel.volgendeWachtende(van, 1));
    for (int van = -1, k = 0; k < 5; ++k)
        achteruit << (van = spel.volgendeWachtende(van, -1));
    QCOMPARE(vooruit, (QList<int>{4, 1, 2, 7, 4}));
    QCOMPARE(achteruit, (QList<int>{7, 2, 1, 4, 7}));
    // An answered mark is skipped; while one is answered there is no focus to move.
    QVERIFY(spel.klikGetal(1));
    QCOMPARE(spel.volgendeWachtende(4, 1), -1);
    spel.klikCijfer(spel.txtGetal1()[1]);
    QCOMPARE(spel.volgendeWachtende(4, 1), 2);
}

void TstSpel::speler_data()
{
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QString>("bedankt");
    QTest::newRow("niets of Annuleren") << QString() << QStringLiteral("IEMAND") << QStringLiteral(" vriendje");
    QTest::newRow("leeg") << QStringLiteral("") << QStringLiteral("IEMAND") << QStringLiteral(" vriendje");
    QTest::newRow("kleine letters") << QStringLiteral("anna") << QStringLiteral("ANNA") << QStringLiteral("ANNA");
    QTest::newRow("zelf iemand getypt") << QStringLiteral("iemand") << QStringLiteral("IEMAND")
                                        << QStringLiteral(" vriendje");
    QTest::newRow("alleen blanco") << QStringLiteral("   ") << QStringLiteral("   ") << QStringLiteral("   ");
    QTest::newRow("niet ingekort") << QStringLiteral(" Zoë ") << QStringLiteral(" ZOË ") << QStringLiteral(" ZOË ");
    // Pasted names: one child stays one line in every view and every table.
    QTest::newRow("regeleinden binnenin")
        << QStringLiteral("an\nna\r\nbos") << QStringLiteral("AN NA BOS") << QStringLiteral("AN NA BOS");
    QTest::newRow("tab") << QStringLiteral("anna\tbos") << QStringLiteral("ANNA BOS") << QStringLiteral("ANNA BOS");
    QTest::newRow("reeks wordt één spatie")
        << QStringLiteral("a\n\t\x01\x7f\u0085b") << QStringLiteral("A B") << QStringLiteral("A B");
    QTest::newRow("aan de randen weg") << QStringLiteral("\r\nanna\n") << QStringLiteral("ANNA")
                                       << QStringLiteral("ANNA");
    QTest::newRow("spatie naast regeleinde blijft")
        << QStringLiteral("an \nna") << QStringLiteral("AN  NA") << QStringLiteral("AN  NA");
    QTest::newRow("regel- en alineascheiding")
        << QStringLiteral("an\u2028na\u2029") << QStringLiteral("AN NA") << QStringLiteral("AN NA");
    QTest::newRow("richting omgekeerd") << QStringLiteral("\u202Eanna\u202C\u2066x\u2069") << QStringLiteral("ANNAX")
                                        << QStringLiteral("ANNAX");
    QTest::newRow("alleen stuurtekens") << QStringLiteral("\n\t\r") << QStringLiteral("IEMAND")
                                        << QStringLiteral(" vriendje");
    QTest::newRow("nul-teken") << QStringLiteral("an") + QChar(0) + QStringLiteral("na") << QStringLiteral("AN NA")
                               << QStringLiteral("AN NA");
    // Names that look the same are the same name.
    QTest::newRow("nulbreedte-spatie") << QStringLiteral("an\u200Bna") << QStringLiteral("ANNA")
                                       << QStringLiteral("ANNA");
    QTest::newRow("byte-order-mark, verbinder, woordverbinder")
        << QStringLiteral("\uFEFFan\u200Dna\u2060") << QStringLiteral("ANNA") << QStringLiteral("ANNA");
    QTest::newRow("richtingstekens") << QStringLiteral("\u200Fanna\u200E") << QStringLiteral("ANNA")
                                     << QStringLiteral("ANNA");
    QTest::newRow("onzichtbaar teken buiten het eerste vlak")
        << QStringLiteral("an") + QString::fromUcs4(U"\U000E0041") + QStringLiteral("na") << QStringLiteral("ANNA")
        << QStringLiteral("ANNA");
    QTest::newRow("e met een los trema") << QStringLiteral("Zoe\u0308") << QStringLiteral("ZO\u00CB")
                                         << QStringLiteral("ZO\u00CB");
    // Cut to what the prompt takes, wherever the name comes from.
    QTest::newRow("duizend letters") << QString(1000, QLatin1Char('a')) << QString(40, QLatin1Char('A'))
                                     << QString(40, QLatin1Char('A'));
    QTest::newRow("geen halve letter aan het eind")
        << QString(39, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F989") + QStringLiteral("b")
        << QString(39, QLatin1Char('A')) << QString(39, QLatin1Char('A'));
}

void TstSpel::speler()
{
    QFETCH(QString, getypt);
    QFETCH(QString, naam);
    QFETCH(QString, bedankt);
    const Speler speler(getypt);
    QCOMPARE(speler.tekst(), naam);
    QCOMPARE(speler.bedankt(), bedankt);
    QCOMPARE(Speler().tekst(), QStringLiteral("IEMAND"));
}

QTEST_APPLESS_MAIN(TstSpel)
#include "tst_spel.moc"
