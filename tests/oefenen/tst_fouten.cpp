/*
 * Checks two steps that follow each other when a child fills in a missing digit of an addition
 * column. Fouten::classificeer compares the digit given with the column and the earlier tries and
 * names the kind of error; Hulp::na turns that kind, the number of errors and the column into a
 * hint that grows with each error up to the third. Both tests are tables, in which each row gives
 * a column and the expected outcome. The names of the kinds are checked in both directions, from
 * kind to text and back.
 */
#include "Foutsoort.h"
#include "Hulp.h"

#include <QTest>

// Which error a wrong digit was, worked out from the column's own digits, and the hint that follows.
class TstFouten : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void classificeer_data();
    void classificeer();
    void namen();
    void hulpLadder_data();
    void hulpLadder();
};

// Qt Test keeps table cells by metatype, so addColumn and QFETCH need these types to be known. The
// declarations must stand outside any namespace and before the first use in a table.
Q_DECLARE_METATYPE(Foutsoort)
Q_DECLARE_METATYPE(Foutkolom)

namespace {
// A column whose upper digit is asked: ? + ander, plus 1 if in, ends in the digit som, and uit
// tells that the total is 10 or more. The right answer is som + 10 if uit, minus ander, minus 1 if
// in: boven(6, 3, true, true) gives 13 - 6 - 1 = 6.
Foutkolom boven(int ander, int som, bool in, bool uit)
{
    return {true, ander, som, in, uit};
}
// The same with the lower digit asked. The fields are filled by position, so swapping ander and
// som, or in and uit, would still compile and describe another column.
Foutkolom onder(int ander, int som, bool in, bool uit)
{
    return {false, ander, som, in, uit};
}
} // namespace

void TstFouten::classificeer_data()
{
    QTest::addColumn<Foutkolom>("kolom");
    QTest::addColumn<int>("gegeven");
    QTest::addColumn<QList<int>>("geprobeerd");
    QTest::addColumn<Foutsoort>("soort");
    using F = Foutsoort;
    // No earlier tries, so that a row using it is judged on its digit alone.
    const QList<int> niets;
    // ? + 3 = 7: 4.
    QTest::newRow("boven, kaal: goed") << boven(3, 7, false, false) << 4 << niets << F::Geen;
    // One too low in a column without a carry coming in: 7 - 3 - 1 = 3.
    QTest::newRow("boven, kaal: 1 geteld die er niet is")
        << boven(3, 7, false, false) << 3 << niets << F::OnthoudenTeVeel;
    // Only the last digit of the sum counts: 7 + 3 = 10 gives 0.
    QTest::newRow("boven, kaal: opgeteld (7 + 3)") << boven(3, 7, false, false) << 0 << niets << F::Opgeteld;
    // One too high means a forgotten carry only if a carry came in. None did here, so 5 instead of
    // 4 is a mere slip.
    QTest::newRow("boven, kaal: één te hoog is slordig") << boven(3, 7, false, false) << 5 << niets << F::Slordig;
    QTest::newRow("boven, kaal: slordig") << boven(3, 7, false, false) << 8 << niets << F::Slordig;
    // The same 8 as in the row above, but now it was tried before, which turns the slip into a
    // guess.
    QTest::newRow("boven, kaal: al geprobeerd") << boven(3, 7, false, false) << 8 << QList<int>{8} << F::Gok;
    // ? + 3 + 1 = 7: 3.
    QTest::newRow("boven, in: onthouden vergeten") << boven(3, 7, true, false) << 4 << niets << F::OnthoudenVergeten;
    // The mirror case: one too low counts as a carry too many only where none came in.
    QTest::newRow("boven, in: één te laag is slordig") << boven(3, 7, true, false) << 2 << niets << F::Slordig;
    // Adding leaves the incoming carry out: 3 + 7 = 10 gives 0, not 3 + 7 + 1 = 11.
    QTest::newRow("boven, in: opgeteld") << boven(3, 7, true, false) << 0 << niets << F::Opgeteld;
    // ? + 6 = 13: 7.
    QTest::newRow("boven, uit: kleiner van groter") << boven(6, 3, false, true) << 3 << niets << F::KleinerVanGroter;
    // 13 - 6 - 1 = 6, with the ten of the outgoing carry counted in.
    QTest::newRow("boven, uit: 1 geteld die er niet is")
        << boven(6, 3, false, true) << 6 << niets << F::OnthoudenTeVeel;
    QTest::newRow("boven, uit: opgeteld") << boven(6, 3, false, true) << 9 << niets << F::Opgeteld;
    QTest::newRow("boven, uit: goed") << boven(6, 3, false, true) << 7 << niets << F::Geen;
    // ? + 6 + 1 = 13: 6.
    QTest::newRow("boven, in en uit: onthouden vergeten")
        << boven(6, 3, true, true) << 7 << niets << F::OnthoudenVergeten;
    // The smaller digit taken from the larger, 6 - 3 = 3, without regard to either carry.
    QTest::newRow("boven, in en uit: kleiner van groter")
        << boven(6, 3, true, true) << 3 << niets << F::KleinerVanGroter;
    QTest::newRow("boven, in en uit: opgeteld") << boven(6, 3, true, true) << 9 << niets << F::Opgeteld;
    // 1 is not 6 + 1, not 6 - 3 and not the last digit of 6 + 3, so no kind fits and the slip
    // remains.
    QTest::newRow("boven, in en uit: slordig") << boven(6, 3, true, true) << 1 << niets << F::Slordig;
    // 4 + ? = 9: 5.
    QTest::newRow("onder, kaal: goed") << onder(4, 9, false, false) << 5 << niets << F::Geen;
    QTest::newRow("onder, kaal: 1 geteld die er niet is")
        << onder(4, 9, false, false) << 4 << niets << F::OnthoudenTeVeel;
    // 4 + 9 = 13 gives 3.
    QTest::newRow("onder, kaal: opgeteld") << onder(4, 9, false, false) << 3 << niets << F::Opgeteld;
    QTest::newRow("onder, kaal: slordig") << onder(4, 9, false, false) << 7 << niets << F::Slordig;
    // 4 + ? + 1 = 9: 4.
    QTest::newRow("onder, in: onthouden vergeten") << onder(4, 9, true, false) << 5 << niets << F::OnthoudenVergeten;
    QTest::newRow("onder, in: opgeteld") << onder(4, 9, true, false) << 3 << niets << F::Opgeteld;
    // 7 + ? = 13: 6.
    QTest::newRow("onder, uit: kleiner van groter") << onder(7, 3, false, true) << 4 << niets << F::KleinerVanGroter;
    // 7 + 3 = 10 gives 0.
    QTest::newRow("onder, uit: opgeteld") << onder(7, 3, false, true) << 0 << niets << F::Opgeteld;
    QTest::newRow("onder, uit: 1 geteld die er niet is")
        << onder(7, 3, false, true) << 5 << niets << F::OnthoudenTeVeel;
    // 7 + ? + 1 = 13: 5.
    QTest::newRow("onder, in en uit: onthouden vergeten")
        << onder(7, 3, true, true) << 6 << niets << F::OnthoudenVergeten;
    QTest::newRow("onder, in en uit: kleiner van groter")
        << onder(7, 3, true, true) << 4 << niets << F::KleinerVanGroter;
    QTest::newRow("onder, in en uit: goed") << onder(7, 3, true, true) << 5 << niets << F::Geen;
    // Where two kinds fit one digit, the first of the list wins. ? + 5 + 1 = 12: 7 is 12 − 5 and 2 + 5.
    QTest::newRow("vergeten gaat voor opgeteld") << boven(5, 2, true, true) << 7 << niets << F::OnthoudenVergeten;
    // 8 + ? = 15: 3 is 8 − 5 and 5 + 8.
    QTest::newRow("kleiner van groter gaat voor opgeteld")
        << onder(8, 5, false, true) << 3 << niets << F::KleinerVanGroter;
    // 4 is also the digit of a forgotten carry here, 7 - 3, but having been tried before decides
    // first.
    QTest::newRow("een gok gaat voor alles") << boven(3, 7, true, false) << 4 << QList<int>{9, 4} << F::Gok;
    // Only the digit given now is looked up in the earlier tries: 4 is not in {9, 5}, so the
    // forgotten carry is found.
    QTest::newRow("andere pogingen maken geen gok")
        << boven(3, 7, true, false) << 4 << QList<int>{9, 5} << F::OnthoudenVergeten;
}

void TstFouten::classificeer()
{
    QFETCH(Foutkolom, kolom);
    QFETCH(int, gegeven);
    QFETCH(QList<int>, geprobeerd);
    QFETCH(Foutsoort, soort);
    QCOMPARE(Fouten::classificeer(kolom, gegeven, geprobeerd), soort);
}

void TstFouten::namen()
{
    QCOMPARE(Fouten::naam(Foutsoort::Geen), QString());
    QCOMPARE(Fouten::naam(Foutsoort::OnthoudenVergeten), QStringLiteral("onthouden_vergeten"));
    QCOMPARE(Fouten::naam(Foutsoort::KleinerVanGroter), QStringLiteral("kleiner_van_groter"));
    // Going to a name and back must return the same kind, which also proves that no two of these
    // six share a name. Geen is left out, as its name is empty.
    for (Foutsoort s : {Foutsoort::OnthoudenVergeten, Foutsoort::OnthoudenTeVeel, Foutsoort::KleinerVanGroter,
                        Foutsoort::Opgeteld, Foutsoort::Slordig, Foutsoort::Gok})
        QCOMPARE(Fouten::uitNaam(Fouten::naam(s)), s);
    // An unknown name gives Geen, so reading a name has no separate failure result.
    QCOMPARE(Fouten::uitNaam(QStringLiteral("onzin")), Foutsoort::Geen);
}

void TstFouten::hulpLadder_data()
{
    QTest::addColumn<Foutkolom>("kolom");
    QTest::addColumn<int>("fouten");
    QTest::addColumn<Foutsoort>("soort");
    QTest::addColumn<QString>("zin");
    QTest::addColumn<QString>("uitgewerkt");
    // The digit of the button to point out, or -1 as long as none is.
    QTest::addColumn<int>("knop");
    QTest::addColumn<bool>("onthouden");
    using F = Foutsoort;
    const QString vergeten = QStringLiteral("Vergeet de 1 niet die je onthouden hebt!");
    const Foutkolom in = boven(5, 2, true, true); // ? + 5 + 1 = 12: 6
    QTest::newRow("geen fout, geen hulp") << in << 0 << F::Geen << QString() << QString() << -1 << false;
    QTest::newRow("eerste: waarom, en de 1 licht op")
        << in << 1 << F::OnthoudenVergeten << vergeten << QString() << -1 << true;
    QTest::newRow("tweede: de kolom uitgewerkt")
        << in << 2 << F::OnthoudenVergeten << vergeten << QStringLiteral("? + 5 + 1 = 12") << -1 << true;
    // From the third error on the answer itself is given: 12 - 5 - 1 = 6. The carry lights up for
    // a slip too, now that the column is worked out.
    QTest::newRow("derde: de knop") << in << 3 << F::Slordig << QStringLiteral("Bijna! Reken nog eens rustig na.")
                                    << QStringLiteral("? + 5 + 1 = 12") << 6 << true;
    // The help stays at the third step, but the sentence still follows the latest kind of error.
    QTest::newRow("vierde: niet verder dan de knop") << in << 4 << F::Gok
                                                     << QStringLiteral("Dat cijfer had je al geprobeerd. Reken het "
                                                                       "eens uit!")
                                                     << QStringLiteral("? + 5 + 1 = 12") << 6 << true;
    const Foutkolom kaal = onder(4, 9, false, false); // 4 + ? = 9: 5
    QTest::newRow("onder: opgeteld") << kaal << 1 << F::Opgeteld
                                     << QStringLiteral("Niet optellen! Welk cijfer moet erbij?") << QString() << -1
                                     << false;
    QTest::newRow("onder: te veel") << kaal << 2 << F::OnthoudenTeVeel
                                    << QStringLiteral("Hier heb je niets onthouden: tel er geen 1 bij.")
                                    << QStringLiteral("4 + ? = 9") << -1 << false;
    // The worked-out column shows the full total, 13, and not just the digit 3 written under it;
    // the button is 13 - 7 = 6. Nothing was carried in, so no carry lights up even at the third
    // step.
    QTest::newRow("uit: kleiner van groter")
        << onder(7, 3, false, true) << 3 << F::KleinerVanGroter
        << QStringLiteral("Samen is het hier meer dan 10: er gaat een 1 naar links.") << QStringLiteral("7 + ? = 13")
        << 6 << false;
    // A slip in a column with a carry coming in lights the carry only once the column is worked out.
    QTest::newRow("in, slordig, eerste") << boven(3, 7, true, false) << 1 << F::Slordig
                                         << QStringLiteral("Bijna! Reken nog eens rustig na.") << QString() << -1
                                         << false;
}

void TstFouten::hulpLadder()
{
    QFETCH(Foutkolom, kolom);
    QFETCH(int, fouten);
    QFETCH(Foutsoort, soort);
    QFETCH(QString, zin);
    QFETCH(QString, uitgewerkt);
    QFETCH(int, knop);
    QFETCH(bool, onthouden);
    const Hulp h = Hulp::na(fouten, soort, kolom);
    // The level equals the number of errors but stops at 3, so a fourth error gives level 3.
    QCOMPARE(h.niveau, std::min(fouten, 3));
    // Without errors the kind must be Geen, whatever was passed in.
    QCOMPARE(h.soort, fouten ? soort : Foutsoort::Geen);
    QCOMPARE(h.zin, zin);
    QCOMPARE(h.uitgewerkt, uitgewerkt);
    QCOMPARE(h.knop, knop);
    QCOMPARE(h.onthouden, onthouden);
}

// Makes no application object, so code tested here cannot count on an event loop.
QTEST_APPLESS_MAIN(TstFouten)
#include "tst_fouten.moc"
