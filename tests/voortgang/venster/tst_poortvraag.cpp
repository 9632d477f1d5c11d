/*
 * Checks the Dutch number words, the draw of a number and the full question separately, with
 * scripted random values and answers in place of chance and a user. Two of the tests take their
 * rows from the matching _data slot, which Qt Test runs first. The word and draw checks call
 * Poortvraag statically, while the question tests use an object, and each test builds its own
 * doubles so no state passes between them.
 */
#include "Poortvraag.h"
#include "TestDoubles.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The adults' question: numbers in Dutch words as a reader writes them, another number each time,
// and only the digits of that number open.
class TstPoortvraag : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void woorden_data();
    void woorden();
    void trekAltijdLangWoord();
    void vraag_data();
    void vraag();
    void elkeKeerEenAnderGetal();
};

void TstPoortvraag::woorden_data()
{
    QTest::addColumn<int>("getal");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("7") << 7 << "zeven";
    QTest::newRow("13") << 13 << "dertien";
    QTest::newRow("18") << 18 << "achttien";
    QTest::newRow("21") << 21 << "eenentwintig";
    // After "twee" and "drie" the joining "en" takes a trema, unlike "eenentwintig"; 542 checks
    // the same behind a hundreds part.
    QTest::newRow("22 trema") << 22 << QString::fromUtf8("tweeëntwintig");
    QTest::newRow("23 trema") << 23 << QString::fromUtf8("drieëntwintig");
    QTest::newRow("80") << 80 << "tachtig";
    // Exactly one hundred has no "een" in front, and 101 adds its unit without "en".
    QTest::newRow("100") << 100 << "honderd";
    QTest::newRow("101") << 101 << "honderdeen";
    QTest::newRow("118") << 118 << "honderdachttien";
    QTest::newRow("203") << 203 << "tweehonderddrie";
    QTest::newRow("364") << 364 << "driehonderdvierenzestig";
    QTest::newRow("542 trema") << 542 << QString::fromUtf8("vijfhonderdtweeënveertig");
    QTest::newRow("830") << 830 << "achthonderddertig";
    QTest::newRow("999") << 999 << "negenhonderdnegenennegentig";
}

void TstPoortvraag::woorden()
{
    QFETCH(int, getal);
    QFETCH(QString, tekst);
    QCOMPARE(Poortvraag::woorden(getal), tekst);
}

// Every number drawn has three digits and a long word, from the lowest to the highest draw.
void TstPoortvraag::trekAltijdLangWoord()
{
    SequenceRandom r;
    r.values = {0.0, 0.5, 0.999999, 0.12345};
    for (int i = 0; i < r.values.size(); ++i) {
        const int g = Poortvraag::trek(r);
        // Nine hundreds times the 79 endings 21 to 99 give 711 numbers. So 0.0 gives 121, 0.999999
        // gives index 710 and thus 999, and 0.12345 gives index 87, which is 200 + 21 + 8 = 229.
        QVERIFY2(g >= 121 && g <= 999 && g % 100 > 20, qPrintable(QString::number(g)));
        QVERIFY(Poortvraag::woorden(g).size() >= 14);
        QVERIFY(!Poortvraag::woorden(g).contains(QRegularExpression(QStringLiteral("[0-9]"))));
    }
}

void TstPoortvraag::vraag_data()
{
    QTest::addColumn<QString>("antwoord");
    QTest::addColumn<bool>("open");
    // 0.5 draws 9*79/2 = 355.5 -> i 355: 500 + 21 + 39 = 560.
    QTest::newRow("goed") << "560" << true;
    QTest::newRow("goed met spaties") << " 560 " << true;
    QTest::newRow("fout getal") << "561" << false;
    QTest::newRow("in woorden") << "vijfhonderdzestig" << false;
    QTest::newRow("geannuleerd") << "" << false;
    // An ordinary integer conversion would accept this sign, so the value alone may not decide.
    QTest::newRow("teken ervoor") << "+560" << false;
    QTest::newRow("cijfers en meer") << "560a" << false;
}

void TstPoortvraag::vraag()
{
    QFETCH(QString, antwoord);
    QFETCH(bool, open);
    EventLog log;
    ScriptedDialogs dialogs(log);
    dialogs.answers = {antwoord};
    SequenceRandom r;
    r.values = {0.5};
    Poortvraag poort;
    QCOMPARE(poort.vraag(dialogs, r, nullptr), open);
    // A wrong answer ends the call as well, without a second prompt.
    QCOMPARE(dialogs.prompts.size(), 1);
    QVERIFY2(dialogs.prompts[0].endsWith(QStringLiteral("vijfhonderdzestig")), qPrintable(dialogs.prompts[0]));
}

// The same draw twice in a row still asks another number; a run of draws asks many.
void TstPoortvraag::elkeKeerEenAnderGetal()
{
    EventLog log;
    ScriptedDialogs dialogs(log);
    SequenceRandom r;
    // The second question draws 560 twice more before 0.25 gives 340, and 0.75 then gives 780.
    r.values = {0.5, 0.5, 0.5, 0.25, 0.75};
    // One object serves all five questions, since a fresh one each time would have no previous
    // number to avoid.
    Poortvraag poort;
    QSet<QString> gevraagd;
    QString vorige;
    for (int i = 0; i < 5; ++i) {
        poort.vraag(dialogs, r, nullptr);
        QVERIFY(dialogs.prompts.last() != vorige);
        vorige = dialogs.prompts.last();
        gevraagd.insert(vorige);
    }
    QCOMPARE(gevraagd.size(), 3); // 560, 340, 780 and again
}

// No GUI application is started, which suffices because the dialogs are scripted and the parent is
// null.
QTEST_GUILESS_MAIN(TstPoortvraag)
#include "tst_poortvraag.moc"
