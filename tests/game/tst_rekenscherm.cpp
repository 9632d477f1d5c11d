#include "Bedieningen.h"
#include "Mascotte.h"
#include "SchermFixture.h"
#include "Twips.h"
#include "Werkbalk.h"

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
    void statusZinSluitAaneen_data();
    void statusZinSluitAaneen();
    void zonderAchtergrond();
    void sluitenLaatMuisVrij();
    void timersRustenBuitenBeeld();
};

void TstRekenscherm::plaatsenEnNamen_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("naam");
    QTest::addColumn<int>("n");
    QTest::newRow("drie") << 1 << "frmRekenuil" << 3;
    QTest::newRow("vier") << 2 << "frmRekenuil2" << 4;
    QTest::newRow("vijf") << 3 << "frmRekenuil3" << 5;
}

namespace {
// Where a control lies on the screen, whatever holds it.
QRect op(const QWidget* w, const QWidget* scherm)
{
    return {w->mapTo(scherm, QPoint()), w->size()};
}
} // namespace

// The sum stands as a child writes a column addition: every column of the two numbers over its own
// place of the result, the carry place under the "+" sign, the bar between the numbers and the
// result; the ten buttons in a row on the panel, the seven pictures in a row on their strip; no
// text cut off and no control over another.
void TstRekenscherm::plaatsenEnNamen()
{
    QFETCH(int, nummer);
    QFETCH(QString, naam);
    QFETCH(int, n);
    SchermFixture f(nummer);
    f->Form_Load();
    const QWidget* s = f.scherm.get();
    QCOMPARE(f->objectName(), naam);
    QCOMPARE(f->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblGetal1\\(\\d+\\)$"))).size(), 2 * n);
    QCOMPARE(f->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblGetal3\\(\\d+\\)$"))).size(), n + 1);
    auto uitkomst = [&](int j) { return op(f->findChild<QLabel*>(QStringLiteral("lblGetal3(%1)").arg(j)), s); };
    const QRect plus = op(f.label("lblOperand"), s), lijn = op(f.label("Line1"), s);
    for (int j = 0; j <= n; ++j) {
        const QRect r = uitkomst(j);
        if (j > 0) {
            const QRect boven = op(f.getal(j - 1), s), onder = op(f.getal(n + j - 1), s);
            QCOMPARE(boven.x(), r.x());
            QCOMPARE(onder.x(), r.x());
            QVERIFY(boven.bottom() < onder.top());
            QVERIFY(onder.bottom() < lijn.top());
            // Columns one after the other, equally far apart, none over its neighbour.
            QVERIFY(uitkomst(j - 1).right() < r.left());
            if (j > 1)
                QCOMPARE(r.x() - uitkomst(j - 1).x(), uitkomst(j - 1).x() - uitkomst(j - 2).x());
        }
        QVERIFY(lijn.bottom() < r.top());
        QCOMPARE(r.y(), uitkomst(0).y());
    }
    QCOMPARE(plus.x(), uitkomst(0).x());
    QCOMPARE(plus.y(), op(f.getal(n), s).y());
    QVERIFY(lijn.left() <= plus.center().x() && lijn.right() >= uitkomst(n).center().x());

    const QWidget* frame = f->findChild<QWidget*>(QStringLiteral("Frame1"));
    QVERIFY(op(f->findChild<QWidget*>(QStringLiteral("shp01")), s).contains(op(frame, s)));
    for (int d = 0; d <= 9; ++d) {
        QCOMPARE(f.knop(d)->text(), QString::number(d));
        QCOMPARE(f.knop(d)->parentWidget(), frame);
        QVERIFY(frame->rect().contains(f.knop(d)->geometry()));
        if (d > 0) {
            QVERIFY(f.knop(d - 1)->geometry().right() < f.knop(d)->geometry().left());
            QCOMPARE(f.knop(d)->geometry().size(), f.knop(0)->geometry().size());
            QCOMPARE(f.knop(d)->y(), f.knop(0)->y());
        }
    }
    const QRect strip = op(f->findChild<QWidget*>(QStringLiteral("shp1")), s);
    const QStringList tips{"INFO : over KLAVER", "MUZIEK : aan / uit",   "ACHTERGRONDMUZIEK wisselen",
                           "HELP : Uitleg",      "Het PUNTENBORD tonen", "INSTELLINGEN",
                           "AFSLUITEN"};
    for (int k = 0; k < int(Werkbalk::knoppen.size()); ++k) {
        const QLabel* l = f.label(Werkbalk::knoppen[k].naam);
        QCOMPARE(l->toolTip(), tips[k]);
        QVERIFY(strip.contains(op(l, s)));
        if (k > 0)
            QVERIFY(op(f.label(Werkbalk::knoppen[k - 1].naam), s).right() < op(l, s).left());
    }
    // The instructions in reading order above the sum, the points beside it, the mascot below them.
    const QRect label4 = op(f.label("Label4"), s), woord2 = op(f.label("lblWoord2"), s),
                label1 = op(f.label("Label1"), s);
    QVERIFY(label4.bottom() < woord2.top() && woord2.bottom() < label1.top() &&
            label1.bottom() < op(f.getal(0), s).top());
    QCOMPARE(woord2.x(), label4.x());
    QCOMPARE(label1.x(), label4.x());
    const QRect label8 = op(f.label("Label8"), s), score = op(f.label("lblScore"), s);
    QVERIFY(label8.bottom() < score.top() && score.bottom() < op(f.label("imgAnimGif(0)"), s).top());
    QVERIFY(label8.left() < score.right() && score.left() < label8.right());
    QVERIFY(label8.left() > uitkomst(n).right());
    for (const char* instructie : {"Label4", "lblWoord2", "Label1"})
        QCOMPARE(f.kleur(f.label(instructie)), QColor(0, 0, 128));

    // Nothing cut off, nothing over anything else (the shapes the controls stand on aside).
    QList<QWidget*> teksten;
    for (QLabel* l : f->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(f.scherm.get()) || l->objectName() == QLatin1String("Line1"))
            continue;
        if (!l->text().isEmpty())
            QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->objectName()));
        teksten << l;
    }
    for (int a = 0; a < teksten.size(); ++a)
        for (int b = a + 1; b < teksten.size(); ++b)
            QVERIFY2(!op(teksten[a], s).intersects(op(teksten[b], s)),
                     qPrintable(teksten[a]->objectName() + QStringLiteral(" over ") + teksten[b]->objectName()));

    auto* fra = f->findChild<QGroupBox*>(QStringLiteral("fraInstellen"));
    QVERIFY(fra->isHidden());
    for (int k = 0; k < 3; ++k)
        QCOMPARE(f->findChild<QRadioButton*>(QStringLiteral("optAantalCijfers(%1)").arg(k))->isChecked(),
                 k == nummer - 1);
    QCOMPARE(f->txtForm, nummer);
    QCOMPARE(f->txtAantalCijfers, n);
}

void TstRekenscherm::naLaden()
{
    SchermFixture f(2, QStringLiteral("anna"));
    f.toon();
    QVERIFY(f->isGeladen());
    for (int d = 0; d <= 9; ++d) {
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
    for (int j = 0; j <= 4; ++j)
        rij << f->findChild<QLabel*>(QStringLiteral("lblGetal3(%1)").arg(j))->text();
    QCOMPARE(rij.join(QString()), QStringLiteral("06912"));
    QVERIFY(f->findChild<QLabel*>(QStringLiteral("lblGetal3(0)"))->isHidden());
    // Showing again does not load again.
    f->hide();
    f.toon();
    QCOMPARE(f.t.random.seeds, 1);
}

void TstRekenscherm::titelEnMarquee_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QString>("titel");
    QTest::newRow("kleine letters") << QStringLiteral("anna") << QStringLiteral("  REKEN-UIL met ... ANNA");
    QTest::newRow("geen naam") << QString() << QStringLiteral("  REKEN-UIL met ... IEMAND");
    QTest::newRow("blanco") << QStringLiteral("  ") << QStringLiteral("  REKEN-UIL met ...   ");
}

void TstRekenscherm::titelEnMarquee()
{
    QFETCH(QString, naam);
    QFETCH(QString, titel);
    SchermFixture f(2, naam);
    f->Form_Load();
    QCOMPARE(f->windowTitle(), titel);
    QVERIFY(f->tmrTitel()->isActive());
    const QString tekst = QString(30, QLatin1Char(' ')) + titel;
    QCOMPARE(f->titel().TitelTekst, tekst);
    f->tmrTitel_Timer();
    QCOMPARE(f->windowTitle(), QString(29, QLatin1Char(' ')) + titel + QLatin1Char(' '));
    for (int k = 1; k < tekst.size(); ++k)
        f->tmrTitel_Timer();
    QCOMPARE(f->windowTitle(), tekst);
}

void TstRekenscherm::statusZinSluitAaneen_data()
{
    QTest::addColumn<int>("sommen");
    QTest::addColumn<int>("fouten"); // wrong digits given after the last sum
    QTest::addColumn<QString>("zin");
    QTest::newRow("na laden") << 0 << 0 << "Er werden reeds 0 sommen juist opgelost. Je behaalde al 0 punten.";
    QTest::newRow("een som") << 1 << 0 << "Er werd reeds 1 som juist opgelost. Je behaalde al 4 punten.";
    QTest::newRow("een som, een punt") << 1 << 3 << "Er werd reeds 1 som juist opgelost. Je behaalde al 1 punt.";
    QTest::newRow("twee sommen") << 2 << 0 << "Er werden reeds 2 sommen juist opgelost. Je behaalde al 8 punten.";
    QTest::newRow("twaalf sommen") << 12 << 0 << "Er werden reeds 12 sommen juist opgelost. Je behaalde al 48 punten.";
}

// The sentence reads as one line of words: no wider gap between two of its parts than between its
// words (measured on the drawn pixels), its first part and the solved count where the layout has
// them, and all of it on the panel.
void TstRekenscherm::statusZinSluitAaneen()
{
    QFETCH(int, sommen);
    QFETCH(int, fouten);
    QFETCH(QString, zin);
    SchermFixture f(2);
    f->Form_Load();
    QLabel *lbl04 = f.label("lbl04"), *score2 = f.label("lblScore2"), *lbl03 = f.label("lbl03");
    const QPoint vast04 = lbl04->pos(), vast2 = score2->pos();
    while (f->spel().sommen() < sommen)
        f.losOp();
    if (fouten > 0) {
        f->lblGetal1_Click(f.wachtend());
        for (int k = 0; k < fouten; ++k)
            f->cmdCijfer_Click(0);
    }
    QCOMPARE(lbl04->accessibleName(), zin);
    QCOMPARE(lbl04->pos(), vast04);
    QCOMPARE(score2->pos(), vast2);
    const QWidget* paneel = f->findChild<QWidget*>(QStringLiteral("shp01"));
    QVERIFY(lbl03->geometry().right() < paneel->geometry().right());

    QImage beeld(f->size(), QImage::Format_RGB32);
    f->render(&beeld);
    const QRect band = QRect(lbl04->mapTo(f.scherm.get(), QPoint()), lbl04->size())
                           .united(QRect(lbl03->mapTo(f.scherm.get(), QPoint()), lbl03->size()));
    // Yellow words and cyan numbers on teal: a column with either is ink.
    QList<bool> inkt;
    for (int x = band.left(); x <= band.right(); ++x) {
        bool gevonden = false;
        for (int y = band.top(); y <= band.bottom() && !gevonden; ++y) {
            const QColor c = beeld.pixelColor(x, y);
            gevonden = c.green() > 190 && (c.red() > 190 || c.blue() > 190);
        }
        inkt << gevonden;
    }
    int gat = 0, grootste = 0;
    const qsizetype eerste = inkt.indexOf(true), laatste = inkt.lastIndexOf(true);
    for (qsizetype x = eerste; x <= laatste; ++x) {
        gat = inkt[x] ? 0 : gat + 1;
        grootste = std::max(grootste, gat);
    }
    // The space between two words of the sentence, as its letter draws it.
    const int spatie = QFontMetrics(lbl04->font()).horizontalAdvance(QLatin1Char(' '));
    QVERIFY2(grootste <= 3 * spatie,
             qPrintable(QStringLiteral("a gap of %1 pixels, a space is %2").arg(grootste).arg(spatie)));
}

void TstRekenscherm::zonderAchtergrond()
{
    // No pictures in the program folder: the screen loads all the same, on plain grey.
    SchermFixture f(1);
    f->Form_Load();
    QImage beeld(f->size(), QImage::Format_RGB32);
    f->render(&beeld);
    QCOMPARE(QColor(beeld.pixel(f->width() - 2, f->height() - 2)), QColor(224, 224, 224));
}

void TstRekenscherm::sluitenLaatMuisVrij()
{
    SchermFixture f(3);
    f.toon();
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
    QDir(f.map.path()).mkpath(QStringLiteral("Beeld"));
    QVERIFY(
        QFile::copy(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Beeld/knul2.gif"), f.map.filePath("Beeld/knul2.gif")));
    f.toon();
    Mascotte* mascotte = f->mascotte();
    QVERIFY(mascotte && mascotte->beelden().size() > 2);
    QVERIFY(f->tmrTitel()->isActive());
    QVERIFY(mascotte->tmrAnimGif()->isActive());
    mascotte->tick();
    QCOMPARE(mascotte->HuidigFrame(), 1);

    f->hide();
    QVERIFY(!f->tmrTitel()->isActive());
    QVERIFY(!mascotte->tmrAnimGif()->isActive());

    f->show();
    QVERIFY(f->tmrTitel()->isActive());
    QVERIFY(mascotte->tmrAnimGif()->isActive());
    QCOMPARE(mascotte->HuidigFrame(), 1);
    QCOMPARE(mascotte->tmrAnimGif()->interval(), mascotte->beelden().at(1).duurMs);
}

QTEST_MAIN(TstRekenscherm)
#include "tst_rekenscherm.moc"
