#include "SchermFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>

// The toolbar and the settings panel: what each picture and key asks of the screen flow.
class TstWerkbalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void actie_data();
    void actie();
    void alleenIndrukkenDoetNiets();
    void dubbelKlikIsTweeKlikken();
    void toetsenNietTijdensAntwoord();
    void instellingen_data();
    void instellingen();
    void focusTeken_data();
    void focusTeken();
};

void TstWerkbalk::actie_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("beeld");
    QTest::addColumn<QKeySequence>("toets");
    QTest::addColumn<QByteArray>("signaal");
    QTest::addColumn<QVariantList>("argumenten");
    const struct {
        const char* beeld;
        QKeySequence toets;
        const char* signaal;
        bool metNummer;
    } rijen[] = {
        {"imgInfo", QKeySequence(Qt::CTRL | Qt::Key_I), SIGNAL(openInfo(int)), true},
        {"imgMuziek", QKeySequence(Qt::CTRL | Qt::Key_M), SIGNAL(muziekAanUit()), false},
        {"imgMuziek2", QKeySequence(Qt::CTRL | Qt::Key_N), SIGNAL(muziekWisselen()), false},
        {"imgHelp", QKeySequence(Qt::Key_F1), SIGNAL(openHelp()), false},
        {"imgScores", QKeySequence(Qt::CTRL | Qt::Key_P), SIGNAL(openScores(int)), true},
        {"imgSluiten", QKeySequence(Qt::CTRL | Qt::Key_Q), SIGNAL(afsluiten()), false},
    };
    for (int nummer = 1; nummer <= 3; ++nummer)
        for (const auto& r : rijen)
            QTest::addRow("%s op %d", r.beeld, nummer)
                << nummer << QString::fromLatin1(r.beeld) << r.toets << QByteArray(r.signaal)
                << (r.metNummer ? QVariantList{nummer} : QVariantList{});
}

void TstWerkbalk::actie()
{
    QFETCH(int, nummer);
    QFETCH(QString, beeld);
    QFETCH(QKeySequence, toets);
    QFETCH(QByteArray, signaal);
    QFETCH(QVariantList, argumenten);
    SchermFixture f(nummer);
    f.toon();
    QVERIFY(QTest::qWaitForWindowActive(f.scherm.get()));
    // The toolbar hands over the screen's own number, whatever option was picked since.
    f->findChild<QRadioButton*>(QStringLiteral("optAantalCijfers(%1)").arg(nummer % 3))->click();
    QSignalSpy spy(f.scherm.get(), signaal.constData());
    QTest::mouseClick(f.label(beeld.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0), argumenten);
    QTest::keySequence(f.scherm.get(), toets);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1), argumenten);
}

void TstWerkbalk::alleenIndrukkenDoetNiets()
{
    SchermFixture f(2);
    f.toon();
    QSignalSpy spy(f.scherm.get(), &Rekenscherm::afsluiten);
    QLabel* sluiten = f.label("imgSluiten");
    QTest::mousePress(sluiten, Qt::LeftButton);
    QCOMPARE(spy.size(), 0);
    // Slid off before the release: no click.
    QTest::mouseRelease(sluiten, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(spy.size(), 0);
    // Pressed elsewhere, released over it: no click either.
    QTest::mousePress(f.label("imgInfo"), Qt::LeftButton);
    QTest::mouseRelease(sluiten, Qt::LeftButton);
    QCOMPARE(spy.size(), 0);
}

void TstWerkbalk::dubbelKlikIsTweeKlikken()
{
    // A child who clicks the help picture twice quickly gets two help screens.
    SchermFixture f(2);
    f.toon();
    QSignalSpy spy(f.scherm.get(), &Rekenscherm::openHelp);
    QLabel* help = f.label("imgHelp");
    QTest::mouseClick(help, Qt::LeftButton);
    QTest::mouseDClick(help, Qt::LeftButton);
    QTest::mouseRelease(help, Qt::LeftButton);
    QCOMPARE(spy.size(), 2);
}

void TstWerkbalk::toetsenNietTijdensAntwoord()
{
    // While a mark is answered the pointer cannot reach the toolbar; the keys cannot either.
    SchermFixture f(2);
    f.toon();
    QVERIFY(QTest::qWaitForWindowActive(f.scherm.get()));
    f->lblGetal1_Click(f.wachtend());
    QSignalSpy spy(f.scherm.get(), &Rekenscherm::afsluiten);
    QSignalSpy voortgang(f.scherm.get(), &Rekenscherm::openVoortgang);
    QTest::keySequence(f.scherm.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QTest::keySequence(f.scherm.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    QCOMPARE(spy.size(), 0);
    QCOMPARE(voortgang.size(), 0);
    f->cmdCijfer_Click(f->spel().txtKeuze2());
    QTest::keySequence(f.scherm.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QTest::keySequence(f.scherm.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(voortgang.size(), 1); // the parents' view, asked of the flow
}

void TstWerkbalk::instellingen_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<int>("optie");
    QTest::addColumn<bool>("metToetsen");
    for (int nummer = 1; nummer <= 3; ++nummer)
        for (int optie = 0; optie < 3; ++optie)
            for (bool toetsen : {false, true})
                QTest::addRow("%d naar %d cijfers%s", nummer, optie + 3, toetsen ? " met toetsen" : "")
                    << nummer << optie << toetsen;
}

void TstWerkbalk::instellingen()
{
    QFETCH(int, nummer);
    QFETCH(int, optie);
    QFETCH(bool, metToetsen);
    SchermFixture f(nummer);
    f.toon();
    QVERIFY(QTest::qWaitForWindowActive(f.scherm.get()));
    auto* fra = f->findChild<QGroupBox*>(QStringLiteral("fraInstellen"));
    QSignalSpy wissel(f.scherm.get(), &Rekenscherm::wisselScherm);
    if (metToetsen) {
        QTest::keySequence(f.scherm.get(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
        QVERIFY(fra->isVisible());
        // The keyboard starts on the screen's own option; the arrows walk to the wanted one.
        const Qt::Key pijl = optie > nummer - 1 ? Qt::Key_Down : Qt::Key_Up;
        for (int k = 0; k < std::abs(optie - (nummer - 1)); ++k)
            QTest::keyClick(QApplication::focusWidget(), pijl);
        QCOMPARE(f->txtForm, optie + 1);
        QVERIFY(wissel.isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else {
        QTest::mouseClick(f.label("imgInstellen"), Qt::LeftButton);
        QVERIFY(fra->isVisible());
        f->findChild<QRadioButton*>(QStringLiteral("optAantalCijfers(%1)").arg(optie))->click();
        QCOMPARE(f->txtForm, optie + 1);
        QVERIFY(wissel.isEmpty());
        f->findChild<QPushButton*>(QStringLiteral("cmdSluiten"))->click();
    }
    // The panel lies above the digit panel's own window, so that clicks over it are its own.
    QVERIFY(fra->internalWinId());
    // The screen's own number of digits keeps the game and only closes the panel.
    if (optie + 1 == nummer) {
        QVERIFY(wissel.isEmpty());
        QVERIFY(!fra->isVisible());
        return;
    }
    QCOMPARE(wissel.size(), 1);
    QCOMPARE(wissel.at(0), QVariantList{optie + 1});
}

void TstWerkbalk::focusTeken_data()
{
    QTest::addColumn<bool>("metToetsen");
    QTest::newRow("by keys") << true;
    QTest::newRow("by a click") << false;
}

// Opened by keys, the picked option shows at once that it has the keys; by a click it looks as
// it always does. Either way the keys are on it.
void TstWerkbalk::focusTeken()
{
    QFETCH(bool, metToetsen);
    SchermFixture f(2);
    f.toon();
    QVERIFY(QTest::qWaitForWindowActive(f.scherm.get()));
    if (metToetsen)
        QTest::keySequence(f.scherm.get(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    else
        QTest::mouseClick(f.label("imgInstellen"), Qt::LeftButton);
    auto* optie = f->findChild<QRadioButton*>(QStringLiteral("optAantalCijfers(1)"));
    QVERIFY(optie->isVisible());
    QCOMPARE(QApplication::focusWidget(), optie);
    const QImage met = optie->grab().toImage();
    f->setFocus();
    const QImage zonder = optie->grab().toImage();
    QCOMPARE(met != zonder, metToetsen);
}

QTEST_MAIN(TstWerkbalk)
#include "tst_werkbalk.moc"
