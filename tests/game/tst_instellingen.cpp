// The settings panel keeps the game: closed without another number of digits, the sum, its marks,
// the points and the solved count are exactly as they were; another number still asks for a fresh
// screen of it; "Sommen op maat" changes the next sum and nothing else.
#include "Instellingen.h"
#include "MarkeringTekening.h"
#include "SchermFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>

namespace {
// All that a child sees of the game, and what its rules hold.
struct Stand {
    QStringList teksten;
    QList<Markering> markeringen;
    QList<bool> ingevuld;
    QList<int> cijfers;
    int punten, sommen, opgelost, keuze;
    QString score, score2, score3;
    bool operator==(const Stand&) const = default;
};

Stand stand(SchermFixture& f)
{
    Stand s{};
    const Spel& spel = f->spel();
    for (int i = 0; i < 2 * spel.n(); ++i) {
        s.teksten << f.getal(i)->text();
        s.markeringen << spel.markering(i);
        s.ingevuld << f->tekening()->isIngevuld(i);
    }
    s.cijfers = spel.txtGetal1();
    s.punten = spel.Punten();
    s.sommen = spel.sommen();
    s.opgelost = spel.txtOpgelost();
    s.keuze = spel.aanHetAntwoorden() ? spel.txtKeuze() : -1;
    s.score = f.label("lblScore")->text();
    s.score2 = f.label("lblScore2")->text();
    s.score3 = f.label("lblScore3")->text();
    return s;
}

// One sum solved, one digit right and one wrong in the next, a mark left open after the wrong one
// when `open`.
void speel(SchermFixture& f, bool open)
{
    f.losOp();
    int p = f.wachtend();
    f->lblGetal1_Click(p);
    f->cmdCijfer_Click(f->spel().txtGetal1().at(p));
    p = f.wachtend();
    f->lblGetal1_Click(p);
    f->cmdCijfer_Click(0); // never right
    while (f->tekening()->schudt())
        f->tekening()->tmrSchud_Timer();
    if (!open)
        f->cmdCijfer_Click(f->spel().txtGetal1().at(p));
}
} // namespace

class TstInstellingen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sluitenHoudtHetSpel_data();
    void sluitenHoudtHetSpel();
    void anderAantalCijfers();
    void opMaatBijDeVolgendeSom();
};

void TstInstellingen::sluitenHoudtHetSpel_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("hoe"); // 0 a click on "Sluiten", 1 Enter, 2 another option and back
    for (int nummer = 1; nummer <= 3; ++nummer)
        for (int hoe = 0; hoe < 3; ++hoe)
            QTest::addRow("%d cijfers, %s", nummer + 2, hoe == 0 ? "Sluiten" : (hoe == 1 ? "Enter" : "heen en terug"))
                << nummer << false << hoe;
    QTest::newRow("a mark open after a wrong digit") << 2 << true << 0;
}

void TstInstellingen::sluitenHoudtHetSpel()
{
    QFETCH(int, nummer);
    QFETCH(bool, open);
    QFETCH(int, hoe);
    SchermFixture f(nummer);
    f.toon();
    QVERIFY(QTest::qWaitForWindowActive(f.scherm.get()));
    speel(f, open);
    const Stand voor = stand(f);
    QVERIFY(voor.punten > 0 && voor.sommen == 1 && voor.opgelost >= 1);
    QSignalSpy wissel(f.scherm.get(), &Rekenscherm::wisselScherm);
    const int berichten = f.t.dialogs.messages.size();

    QTest::mouseClick(f.label("imgInstellen"), Qt::LeftButton);
    Instellingen* paneel = f->instellingen();
    QVERIFY(paneel->fraInstellen->isVisible());
    if (hoe == 2) {
        paneel->optAantalCijfers.at(nummer % 3)->click();
        paneel->optAantalCijfers.at(nummer - 1)->click();
    }
    if (hoe == 1)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else
        paneel->cmdSluiten->click();

    QVERIFY(wissel.isEmpty());
    QVERIFY(!paneel->fraInstellen->isVisible());
    QCOMPARE(stand(f), voor);
    QCOMPARE(f.t.dialogs.messages.size(), berichten);
    // The game goes on with the keys on the marks.
    QCOMPARE(QApplication::focusWidget(), f.scherm.get());
    if (!open) {
        f.losOp();
        QCOMPARE(f->spel().sommen(), 2);
    }
}

void TstInstellingen::anderAantalCijfers()
{
    for (int nummer = 1; nummer <= 3; ++nummer) {
        SchermFixture f(nummer);
        f.toon();
        speel(f, false);
        QSignalSpy wissel(f.scherm.get(), &Rekenscherm::wisselScherm);
        QTest::mouseClick(f.label("imgInstellen"), Qt::LeftButton);
        const int ander = nummer % 3 + 1;
        f->instellingen()->optAantalCijfers.at(ander - 1)->click();
        f->instellingen()->cmdSluiten->click();
        QCOMPARE(wissel.size(), 1);
        QCOMPARE(wissel.at(0), QVariantList{ander});
    }
}

// Ticked or unticked, the sum on the screen stays as dealt; the one after it follows the tick.
void TstInstellingen::opMaatBijDeVolgendeSom()
{
    SchermFixture f(2);
    f.toon();
    speel(f, true);
    QVERIFY(!f->spel().opMaat());
    QSignalSpy wissel(f.scherm.get(), &Rekenscherm::wisselScherm);
    QTest::mouseClick(f.label("imgInstellen"), Qt::LeftButton);
    QCheckBox* opMaat = f->instellingen()->chkOpMaat;
    QVERIFY(!opMaat->toolTip().isEmpty());
    for (bool aan : {true, false, true}) {
        const Stand voor = stand(f);
        opMaat->click();
        QCOMPARE(opMaat->isChecked(), aan);
        QCOMPARE(stand(f), voor);
    }
    f->instellingen()->cmdSluiten->click();
    QVERIFY(wissel.isEmpty());
    QVERIFY(!f->spel().opMaat());
    const int p = f->spel().txtKeuze();
    f->cmdCijfer_Click(f->spel().txtGetal1().at(p));
    f.losOp();
    QVERIFY(f->spel().opMaat());
    QCOMPARE(f->spel().sommen(), 2);
}

QTEST_MAIN(TstInstellingen)
#include "tst_instellingen.moc"
