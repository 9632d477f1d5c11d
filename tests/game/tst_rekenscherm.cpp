/*
 * Builds the game screen through SchermFixture and checks what a child would find on it: places,
 * texts, colours, the running title, the status sentence, and the timers and mouse confinement
 * that must stop when the screen goes away. Some tests call Form_Load directly and never show the
 * window; others go through toon, which shows it and so loads it as well. Expected places are
 * written in twips and converted by the same Twips functions for every comparison, so rounding to
 * pixels cannot cause a difference.
 */
#include "Bedieningen.h"
#include "Mascotte.h"
#include "SchermFixture.h"
#include "Twips.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>

// The game screen as it stands after its load, in its three variants.
class TstRekenscherm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plaatsenEnNamen_data();
    void plaatsenEnNamen();
    void naLaden();
    void titelEnMarquee_data();
    void titelEnMarquee();
    void statusZinSluitAaneen();
    void zonderAchtergrond();
    void sluitenLaatMuisVrij();
    void timersRustenBuitenBeeld();
};

void TstRekenscherm::plaatsenEnNamen_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QList<int>>("kolommen");
    QTest::addColumn<int>("resultaatX");
    QTest::addColumn<int>("plusX");
    QTest::addColumn<int>("lijnVan");
    QTest::addColumn<int>("lijnTot");
    // The result row has one place more than the operands, so it starts one column step of 840
    // further left: 2520 - 840 = 1680. The line starts 120 before that, at 1560, and ends 600 past
    // the left edge of the last column: 4200 + 600 = 4800.
    QTest::newRow("drie") << 1 << "frmRekenuil" << QList<int>{2520, 3360, 4200} << 1680 << 1680 << 1560 << 4800;
    QTest::newRow("vier") << 2 << "frmRekenuil2" << QList<int>{1680, 2520, 3360, 4200} << 840 << 840 << 720 << 4800;
    QTest::newRow("vijf") << 3 << "frmRekenuil3" << QList<int>{1680, 2520, 3360, 4200, 5040} << 840 << 840 << 720
                          << 5640;
}

void TstRekenscherm::plaatsenEnNamen()
{
    QFETCH(int, nummer);
    QFETCH(QString, naam);
    QFETCH(QList<int>, kolommen);
    QFETCH(int, resultaatX);
    QFETCH(int, plusX);
    QFETCH(int, lijnVan);
    QFETCH(int, lijnTot);
    SchermFixture f(nummer);
    QCOMPARE(f->objectName(), naam);
    const int n = int(kolommen.size());
    // The anchored pattern counts only labels with exactly this name and a number, so a surplus or
    // missing place shows up here, before the loops below look places up one by one.
    QCOMPARE(f->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblGetal1\\(\\d+\\)$"))).size(), 2 * n);
    QCOMPARE(f->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblGetal3\\(\\d+\\)$"))).size(), n + 1);
    for (int c = 0; c < n; ++c) {
        // Place c is in the top number and n + c is the digit straight below it, so both share one
        // x.
        QCOMPARE(f.getal(c)->geometry(), Twips::rect(kolommen[c], 1200, 615, 975));
        QCOMPARE(f.getal(n + c)->geometry(), Twips::rect(kolommen[c], 2280, 615, 975));
    }
    for (int j = 0; j <= n; ++j)
        QCOMPARE(f->findChild<QLabel*>(QStringLiteral("lblGetal3(%1)").arg(j))->geometry(),
                 Twips::rect(resultaatX + 840 * j, 3600, 615, 975));
    QCOMPARE(f.label("lblOperand")->pos(), Twips::point(plusX, 2280));
    const QLabel* lijn = f.label("Line1");
    QCOMPARE(lijn->x(), Twips::toPx(lijnVan));
    QCOMPARE(lijn->width(), Twips::toPx(lijnTot - lijnVan));
    QCOMPARE(f.label("Line1")->height(), 8);
    for (int d = 0; d <= 9; ++d) {
        QCOMPARE(f.knop(d)->text(), QString::number(d));
        // A widget's geometry is relative to its parent, so these numbers hold only while the
        // button sits in Frame1, which the next check makes sure of. Digit 9 starts at 360 + 9720
        // = 10080 and ends at 10965, inside the frame's width of 11295.
        QCOMPARE(f.knop(d)->geometry(), Twips::rect(360 + 1080 * d, 120, 885, 915));
        QCOMPARE(f.knop(d)->parentWidget()->objectName(), QStringLiteral("Frame1"));
    }
    QCOMPARE(f->findChild<QWidget*>(QStringLiteral("Frame1"))->geometry(), Twips::rect(360, 5520, 11295, 1215));
    QCOMPARE(f->findChild<QWidget*>(QStringLiteral("shp01"))->geometry(), Twips::rect(240, 5400, 11535, 1935));
    QCOMPARE(f.label("imgAnimGif(0)")->geometry(), Twips::rect(9120, 2640, 2370, 2865));
    const QStringList toolbar{"imgInfo",   "imgMuziek",    "imgMuziek2", "imgHelp",
                              "imgScores", "imgInstellen", "imgSluiten"};
    const QStringList tips{"INFO : over KLAVER", "MUZIEK : aan / uit",   "ACHTERGRONDMUZIEK wisselen",
                           "HELP : Uitleg",      "Het PUNTENBORD tonen", "INSTELLINGEN",
                           "AFSLUITEN"};
    for (int k = 0; k < toolbar.size(); ++k) {
        const QLabel* l = f.label(toolbar[k].toLatin1().constData());
        QCOMPARE(l->geometry(), Twips::rect(360 + 720 * k, 7560, 630, 630));
        QCOMPARE(l->toolTip(), tips[k]);
    }
    auto* fra = f->findChild<QGroupBox*>(QStringLiteral("fraInstellen"));
    QCOMPARE(fra->geometry(), Twips::rect(2880, 4920, 2535, 2535));
    // isHidden asks about the panel itself. isVisible would be false here in any case, because
    // this test never shows the window.
    QVERIFY(fra->isHidden());
    for (int k = 0; k < 3; ++k)
        QCOMPARE(f->findChild<QRadioButton*>(QStringLiteral("optAantalCijfers(%1)").arg(k))->isChecked(),
                 k == nummer - 1);
    QCOMPARE(f->txtForm, nummer);
    QCOMPARE(f->txtAantalCijfers, n);
    for (const char* naam : {"Label4", "lblWoord2", "Label1"})
        QCOMPARE(f.kleur(f.label(naam)), QColor(0, 0, 128));
    QCOMPARE(f.label("Label4")->pos(), Twips::point(240, 120));
    QCOMPARE(f.label("lblWoord2")->pos(), Twips::point(240, 480));
    QCOMPARE(f.label("Label1")->pos(), Twips::point(240, 840));
    QCOMPARE(f.label("Label8")->pos(), Twips::point(9480, 1440));
    QCOMPARE(f.label("lblScore")->pos(), Twips::point(9720, 1800));
    QVERIFY(f.label("Label8")->font().underline());
    QCOMPARE(f.label("Label4")->font().pointSizeF(), 15.75);
    QCOMPARE(f.getal(0)->font().pointSizeF(), 48.0);
}

void TstRekenscherm::naLaden()
{
    SchermFixture f(2, QStringLiteral("anna"));
    f.toon();
    QVERIFY(f->isGeladen());
    for (int d = 0; d <= 9; ++d) {
        // No mark has been chosen yet, so there is nothing a digit could answer.
        QVERIFY(!f.knop(d)->isEnabled());
        QCOMPARE(f.knopKleur(d), QColor(255, 255, 0));
    }
    QCOMPARE(f.label("lblScore")->text(), QStringLiteral("0"));
    QCOMPARE(f.label("lblScore2")->text(), QStringLiteral("0"));
    QCOMPARE(f.label("lblScore3")->text(), QStringLiteral("0"));
    QCOMPARE(f.label("lbl04")->text(), QStringLiteral("Er werden reeds"));
    // 1234 + 5678 with its marks on places 1, 2, 4 and 7, all green; the rest navy digits.
    const QString getoond = QStringLiteral("1??4?67?");
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(f.getal(i)->text(), QString(getoond[i]));
        QCOMPARE(f.kleur(f.getal(i)), getoond[i] == QLatin1Char('?') ? QColor(0, 255, 0) : QColor(0, 0, 128));
    }
    QStringList rij;
    // All five result places carry a digit, also the leading 0 that stands for "no carry" in 6912;
    // that one is kept out of sight by hiding its label, not by emptying it.
    for (int j = 0; j <= 4; ++j)
        rij << f->findChild<QLabel*>(QStringLiteral("lblGetal3(%1)").arg(j))->text();
    QCOMPARE(rij.join(QString()), QStringLiteral("06912"));
    QVERIFY(f->findChild<QLabel*>(QStringLiteral("lblGetal3(0)"))->isHidden());
    // Showing again does not load again.
    f->hide();
    f.toon();
    // Dealing a sum seeds the generator once, so a single seed after two showings means that the
    // first sum is still on the screen.
    QCOMPARE(f.t.random.seeds, 1);
}

void TstRekenscherm::titelEnMarquee_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QString>("titel");
    QTest::newRow("kleine letters") << QStringLiteral("anna") << QStringLiteral("  REKEN-UIL met ... ANNA");
    QTest::newRow("geen naam") << QString() << QStringLiteral("  REKEN-UIL met ... IEMAND");
    // Only an empty name becomes IEMAND; a name of blanks counts as a name and is kept.
    QTest::newRow("blanco") << QStringLiteral("  ") << QStringLiteral("  REKEN-UIL met ...   ");
}

void TstRekenscherm::titelEnMarquee()
{
    QFETCH(QString, naam);
    QFETCH(QString, titel);
    SchermFixture f(2, naam);
    f->Form_Load();
    QCOMPARE(f->windowTitle(), titel);
    QCOMPARE(f->tmrTitel()->interval(), 600);
    QVERIFY(f->tmrTitel()->isActive());
    const QString tekst = QString(30, QLatin1Char(' ')) + titel;
    QCOMPARE(f->titel().TitelTekst, tekst);
    f->tmrTitel_Timer();
    // One tick moves the first character to the end, so one of the 30 leading blanks is now the
    // last character.
    QCOMPARE(f->windowTitle(), QString(29, QLatin1Char(' ')) + titel + QLatin1Char(' '));
    // Starts at 1 because one tick is already done: as many ticks as the text has characters bring
    // it back to its beginning.
    for (int k = 1; k < tekst.size(); ++k)
        f->tmrTitel_Timer();
    QCOMPARE(f->windowTitle(), tekst);
    // The fixed part of the title is 20 characters long, so the length is 30 + 20 plus the name:
    // 54 for ANNA.
    QCOMPARE(f->windowTitle().size(), 50 + titel.size() - 20);
}

void TstRekenscherm::statusZinSluitAaneen()
{
    SchermFixture f(2);
    f->Form_Load();
    QLabel *lbl04 = f.label("lbl04"), *score2 = f.label("lblScore2"), *lbl01 = f.label("lbl01"),
           *score3 = f.label("lblScore3"), *lbl03 = f.label("lbl03");
    const QPoint vast04 = lbl04->pos(), vast2 = score2->pos();
    const int gap = Twips::toPx(120);
    // The first two labels stand still, and each later one starts a gap behind the end of the one
    // before it. This must hold again after every change of a number, since a wider number pushes
    // along everything to its right.
    auto controleer = [&] {
        QCOMPARE(lbl04->pos(), vast04);
        QCOMPARE(score2->pos(), vast2);
        QCOMPARE(lbl01->x(), score2->x() + score2->width() + gap);
        QCOMPARE(score3->x(), lbl01->x() + lbl01->width() + gap);
        QCOMPARE(lbl03->x(), score3->x() + score3->width() + gap);
    };
    controleer();
    QCOMPARE(lbl04->text(), QStringLiteral("Er werden reeds"));
    f.losOp();
    controleer();
    // One solved sum takes the singular "werd"; zero takes the plural "werden".
    QCOMPARE(lbl04->text(), QStringLiteral("Er werd reeds"));
    QCOMPARE(score2->text(), QStringLiteral("1"));
    const int lbl01Voor = lbl01->x();
    // Grow the solved count from one digit to two: everything behind it moves right by the added width.
    const int breedte = score2->width();
    // One sum is already solved, so this adds eleven. Twelve sums of four marks at a point each
    // give the 48 checked below.
    while (f->spel().sommen() < 12)
        f.losOp();
    controleer();
    QCOMPARE(score2->text(), QStringLiteral("12"));
    QCOMPARE(lbl01->x() - lbl01Voor, score2->width() - breedte);
    QCOMPARE(score3->text(), QStringLiteral("48"));
    QCOMPARE(f.label("lblScore")->text(), QStringLiteral("48"));
    QCOMPARE(lbl03->text(), QStringLiteral("punten."));
}

void TstRekenscherm::zonderAchtergrond()
{
    // No pictures in the program folder: the screen loads all the same, on plain grey.
    SchermFixture f(1);
    f->Form_Load();
    QImage beeld(f->size(), QImage::Format_RGB32);
    f->render(&beeld);
    // A pixel near the bottom right corner stands for the background here.
    QCOMPARE(QColor(beeld.pixel(f->width() - 2, f->height() - 2)), QColor(224, 224, 224));
}

void TstRekenscherm::sluitenLaatMuisVrij()
{
    SchermFixture f(3);
    f.toon();
    // Choosing a mark confines the mouse. The mark is left unanswered on purpose, so that only
    // closing the window can release it.
    f->lblGetal1_Click(f.wachtend());
    QVERIFY(f.t.cage.isConfined());
    f->close();
    QVERIFY(!f.t.cage.isConfined());
}

// While a side screen stands in for the game screen nothing of it can be seen: neither the title
// nor the mascot wakes the program; back on screen both go on, the mascot with the frame it had.
void TstRekenscherm::timersRustenBuitenBeeld()
{
    SchermFixture f(2);
    // The picture has to be in the fixture's folder before toon loads the screen, otherwise there
    // would be no mascot to test.
    QDir(f.map.path()).mkpath(QStringLiteral("Beeld"));
    QVERIFY(
        QFile::copy(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Beeld/knul2.gif"), f.map.filePath("Beeld/knul2.gif")));
    f.toon();
    Mascotte* mascotte = f->mascotte();
    QVERIFY(mascotte && mascotte->beelden().size() > 2);
    QVERIFY(f->tmrTitel()->isActive());
    QVERIFY(mascotte->tmrAnimGif()->isActive());
    // Moves to the second frame, so that a mascot that starts over after hiding can be told from
    // one that goes on.
    mascotte->tick();
    QCOMPARE(mascotte->HuidigFrame(), 1);

    f->hide();
    QVERIFY(!f->tmrTitel()->isActive());
    QVERIFY(!mascotte->tmrAnimGif()->isActive());

    f->show();
    QVERIFY(f->tmrTitel()->isActive());
    QVERIFY(mascotte->tmrAnimGif()->isActive());
    QCOMPARE(mascotte->HuidigFrame(), 1);
    // The timer runs at the duration of the frame in view, not at that of the first frame.
    QCOMPARE(mascotte->tmrAnimGif()->interval(), mascotte->beelden().at(1).duurMs);
}

QTEST_MAIN(TstRekenscherm)
#include "tst_rekenscherm.moc"
