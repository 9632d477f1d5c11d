#include "Instellingen.h"
#include "SchermFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

// Sums made to measure on the game screens: the child's choice holds for every screen that child
// opens, takes effect at the next sum, and the record gets what the model expected.
class TstOpMaatScherm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void perKindEnVanafDeVolgendeSom();
    void eerstAntwoordKrijgtDeKans();
    void paneelToontElkeTekst();
};

namespace {
class OpMaatVoortgang final : public Voortgang {
public:
    QList<Antwoord> antwoorden;
    QList<OpgelosteSom> sommen;
    QStringList keuzes;
    void neemOp(Stuk stuk) override
    {
        if (const auto* a = std::get_if<Antwoord>(&stuk))
            antwoorden.append(*a);
        else if (const auto* s = std::get_if<OpgelosteSom>(&stuk))
            sommen.append(*s);
        else if (const auto* k = std::get_if<OpMaat>(&stuk))
            keuzes.append(k->speler + (k->aan ? QStringLiteral(" aan") : QStringLiteral(" uit")));
    }
};

struct Omgeving {
    SchermFixture f{2}; // the program folder and the doubles
    OpMaatVoortgang voortgang;
    SeededRandom random{99};
    Platform platform{f.t.dialogs, random, f.t.sound, f.t.media, f.t.cage, f.t.links, voortgang};
};

// Gives the right digit to every waiting mark; with `eerstFout` a wrong one first to the first mark.
void losOp(Rekenscherm& s, bool eerstFout = false)
{
    const int sommen = s.spel().sommen();
    while (s.spel().sommen() == sommen) {
        const int plaats = s.spel().volgendeWachtende(-1, 1);
        s.lblGetal1_Click(plaats);
        const int juist = s.spel().txtGetal1().at(plaats);
        if (eerstFout) {
            s.cmdCijfer_Click(juist % 9 + 1);
            eerstFout = false;
        }
        s.cmdCijfer_Click(juist);
    }
}
} // namespace

void TstOpMaatScherm::perKindEnVanafDeVolgendeSom()
{
    Omgeving o;
    const Speler anna(QStringLiteral("anna")), bram(QStringLiteral("bram"));
    Rekenscherm vijf(3, anna, o.platform);
    vijf.show();
    QCheckBox* chk = vijf.instellingen()->chkOpMaat;
    QCOMPARE(chk->text(), QStringLiteral("Sommen op maat"));
    QCOMPARE(chk->accessibleName(), QStringLiteral("Sommen op maat"));
    QVERIFY(!chk->isChecked());
    QVERIFY(!vijf.spel().opMaat());

    // By keyboard: the panel opens on the picked option ("5 cijfers"), the arrow leads down to the box.
    QApplication::setActiveWindow(&vijf);
    QVERIFY(QTest::qWaitForWindowActive(&vijf));
    vijf.instellingen()->toon(vijf.findChild<QWidget*>(QStringLiteral("Frame1")), Qt::ShortcutFocusReason);
    QCOMPARE(QApplication::focusWidget(), vijf.instellingen()->optAantalCijfers.at(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), chk);
    QTest::keyClick(chk, Qt::Key_Space);
    QVERIFY(chk->isChecked());
    QCOMPARE(vijf.txtForm, 3);
    QCOMPARE(o.voortgang.keuzes, QStringList{QStringLiteral("ANNA aan")});
    QTest::keyClick(chk, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), vijf.instellingen()->optAantalCijfers.at(2));

    // The sum on the screen stays as it was dealt; the next one is made to measure.
    QVERIFY(!vijf.spel().opMaat());
    losOp(vijf);
    QVERIFY(vijf.spel().opMaat());
    losOp(vijf);
    QCOMPARE(o.voortgang.sommen.size(), 2);
    QVERIFY(!o.voortgang.sommen.at(0).opMaat);
    QVERIFY(o.voortgang.sommen.at(1).opMaat);

    // Every screen the same child opens holds the choice; another child's does not.
    Rekenscherm drie(1, anna, o.platform), ander(2, bram, o.platform);
    drie.show();
    ander.show();
    QVERIFY(drie.instellingen()->chkOpMaat->isChecked());
    QVERIFY(drie.spel().opMaat());
    QVERIFY(!ander.instellingen()->chkOpMaat->isChecked());
    QVERIFY(!ander.spel().opMaat());

    // Off again mid-game: from the next sum on, for the child's every screen.
    drie.instellingen()->chkOpMaat->setChecked(false);
    QCOMPARE(o.voortgang.keuzes, (QStringList{QStringLiteral("ANNA aan"), QStringLiteral("ANNA uit")}));
    QVERIFY(drie.spel().opMaat());
    losOp(drie);
    QVERIFY(!drie.spel().opMaat());
    Rekenscherm vier(2, anna, o.platform);
    vier.show();
    QVERIFY(!vier.instellingen()->chkOpMaat->isChecked());
    QVERIFY(!vier.spel().opMaat());
}

void TstOpMaatScherm::eerstAntwoordKrijgtDeKans()
{
    // Also without sums made to measure the model learns and the record keeps what it expected.
    Omgeving o;
    const Speler kind(QStringLiteral("kees"));
    Rekenscherm s(2, kind, o.platform);
    s.show();
    losOp(s, true);
    losOp(s);
    const QList<Antwoord>& a = o.voortgang.antwoorden;
    QCOMPARE(a.size(), 2 * 4 + 1);
    int eerste = 0;
    for (const Antwoord& x : a) {
        if (x.eerste) {
            ++eerste;
            QVERIFY(x.kans > 0 && x.kans < 1);
        } else {
            QCOMPARE(x.kans, -1.0);
        }
    }
    QCOMPARE(eerste, 8);
    // The first answer of a child without a record: expected as the model starts.
    QVERIFY(!a.at(0).goed && a.at(0).eerste);
    QCOMPARE(a.at(0).kans, 1 / (1 + std::exp(-Oefenmodel::beginVaardigheid)));
    // The model learned each first answer; the record keeps the answers, from which it is learned again.
    int geleerd = 0;
    for (int k = 0; k < Soort::aantal; ++k)
        geleerd += kind.leerling()->model.aantal(k);
    QCOMPARE(geleerd, 8);
    const int soort = Soort::index(a.at(0).onthoudenIn, a.at(0).boven, a.at(0).onthoudenUit);
    QVERIFY(kind.leerling()->model.aantal(soort) > 0);
    QVERIFY(!o.voortgang.sommen.at(0).opMaat);
}

// The settings panel holds every option with its whole text, the check box under the three options.
void TstOpMaatScherm::paneelToontElkeTekst()
{
    Omgeving o;
    Rekenscherm scherm(1, Speler(QStringLiteral("anna")), o.platform);
    Instellingen* paneel = scherm.instellingen();
    const QRect binnen = paneel->fraInstellen->contentsRect();
    QList<QAbstractButton*> knoppen;
    for (QRadioButton* r : paneel->optAantalCijfers)
        knoppen << r;
    knoppen << paneel->chkOpMaat << paneel->cmdSluiten;
    for (QAbstractButton* k : knoppen) {
        QVERIFY2(
            k->sizeHint().width() <= k->width(),
            qPrintable(QStringLiteral("%1: %2 > %3").arg(k->objectName()).arg(k->sizeHint().width()).arg(k->width())));
        QVERIFY2(binnen.contains(k->geometry()), qPrintable(k->objectName()));
    }
    QVERIFY(paneel->optAantalCijfers.last()->geometry().bottom() < paneel->chkOpMaat->geometry().top());
}

QTEST_MAIN(TstOpMaatScherm)
#include "tst_opmaatscherm.moc"
