/*
 * Exercises the start-up path with test doubles for the platform. The splash is first checked on
 * its own, then started through Schermen::begin(), where its timer tick asks for the name and
 * opens the first game screen. The tests call the tick directly instead of waiting out the three
 * seconds. The last one skips the splash and changes the variant from an open game screen.
 */
#include "ProgramFolder.h"
#include "Rekenscherm.h"
#include "Schermen.h"
#include "TestDoubles.h"
#include "Twips.h"
#include "frmIntro.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

// The start-up: splash, music, the name prompt, and the first game screen.
class TstOpstart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and every data row, so the folder is in place before a
    // screen is built.
    void init() { ProgramFolder::setOverride(map_.path()); }
    void splash();
    void naam_data();
    void naam();
    void eenKeerOokBijMeerTikken();
    void anderAantalCijfers();

private:
    // One folder for the whole run, so a file left by one test is still there for the next.
    QTemporaryDir map_;
};

void TstOpstart::splash()
{
    frmIntro intro;
    QCOMPARE(intro.size(), Twips::size(7710, 4995));
    QVERIFY(intro.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(intro.Timer1()->interval(), 3000);
    QVERIFY(intro.Timer1()->isActive());
    auto* titel = intro.findChild<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(titel->text(), QStringLiteral("Reken-uil"));
    QCOMPARE(titel->font().pointSizeF(), 32.25);
    // REKENUIL_VERSION must be a string literal: it is joined to "Versie " at compile time.
    QCOMPARE(intro.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Versie " REKENUIL_VERSION));
    QCOMPARE(intro.findChild<QLabel*>(QStringLiteral("lblIntro3"))->text(),
             QStringLiteral("KLIK IN HET VOLGENDE SCHERM IN HET MENU OP DE KNOP \"INFO KLAVER\" VOOR MEER UITLEG."));
    QVERIFY(intro.findChild<QLabel*>(QStringLiteral("lblDank"))->text().startsWith(QStringLiteral("Met dank aan : ")));
    QCOMPARE(intro.findChild<QWidget*>(QStringLiteral("FrameIntro"))->geometry(), Twips::rect(240, 120, 7200, 4650));
}

void TstOpstart::naam_data()
{
    QTest::addColumn<QString>("antwoord");
    QTest::addColumn<QString>("naam");
    // Only an empty answer becomes IEMAND; the row of three blanks below keeps its blanks.
    QTest::newRow("leeg of Annuleren") << QString() << QStringLiteral("IEMAND");
    QTest::newRow("kleine letters") << QStringLiteral("anna") << QStringLiteral("ANNA");
    QTest::newRow("alleen blanco") << QStringLiteral("   ") << QStringLiteral("   ");
    // The prompt asks for at most 15 letters, but 20 come through whole.
    QTest::newRow("twintig tekens") << QStringLiteral("abcdefghijklmnopqrst") << QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    // Blanks at both ends stay, and upper-casing also covers the ë.
    QTest::newRow("niet ingekort") << QStringLiteral(" Zoë ") << QStringLiteral(" ZOË ");
}

void TstOpstart::naam()
{
    QFETCH(QString, antwoord);
    QFETCH(QString, naam);
    TestPlatform t;
    t.dialogs.answers = {antwoord};
    Schermen schermen(t.platform());
    // A QPointer turns null when the splash is destroyed, which the last check waits for.
    QPointer<frmIntro> intro = schermen.begin();
    intro->Timer1_Timer();
    // Comparing the whole list also proves that the prompt came exactly once.
    QCOMPARE(t.dialogs.prompts,
             QStringList{QStringLiteral("WELKOM BIJ REKEN-UIL|Tik even je naam in.\r\n\r\nNiet meer dan 15 letters "
                                        "invullen a.u.b.")});
    QCOMPARE(schermen.SpelerNaam.tekst(), naam);
    Rekenscherm* spel = schermen.spel();
    QVERIFY(spel);
    QCOMPARE(spel->objectName(), QStringLiteral("frmRekenuil2"));
    QCOMPARE(spel->lblNaam(), naam);
    QVERIFY(spel->isVisible());
    QCOMPARE(spel->windowTitle(), QStringLiteral("  REKEN-UIL met ... ") + naam);
    QTRY_VERIFY(!intro); // the splash closed and was discarded
}

void TstOpstart::eenKeerOokBijMeerTikken()
{
    TestPlatform t;
    t.dialogs.answers = {QStringLiteral("piet")};
    Schermen schermen(t.platform());
    // A plain reference, used to the end of the test, so nothing here may run the event loop: that
    // could discard the splash, as naam() shows.
    frmIntro& intro = *schermen.begin();
    // Ticks that come while the prompt is open start nothing.
    t.dialogs.onAsk = [&] {
        intro.Timer1_Timer();
        intro.Timer1_Timer();
    };
    intro.Timer1_Timer();
    intro.Timer1_Timer();
    // Four ticks gave one prompt: the tick that opened it, two during it and one after it.
    QCOMPARE(t.dialogs.prompts.size(), 1);
    QVERIFY(!intro.Timer1()->isActive());
    // Top-level widgets include hidden ones, so a second game screen would be counted even if it
    // was never shown.
    const auto vensters = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(vensters.begin(), vensters.end(), [](QWidget* w) { return qobject_cast<Rekenscherm*>(w); }),
             1);
    // One music host, which starts the start tune once as it loads, and leaves it playing.
    QCOMPARE(t.log.entries.count(QStringLiteral("file:cooleys.mid")), 1);
    QCOMPARE(t.media.state, int(MediaPlayer::Playing));
    QVERIFY(!intro.isVisible());
}

void TstOpstart::anderAantalCijfers()
{
    // The settings panel replaces the screen by a fresh one of the picked variant, with the name.
    TestPlatform t;
    Schermen schermen(t.platform());
    // Without the splash no name is asked, so it is set before the screen opens.
    schermen.SpelerNaam = Speler(QStringLiteral("PIET"));
    QPointer<Rekenscherm> vier = schermen.openSpel(2);
    QTest::mouseClick(vier->findChild<QLabel*>(QStringLiteral("imgInstellen")), Qt::LeftButton);
    QVERIFY(vier->findChild<QWidget*>(QStringLiteral("fraInstellen"))->isVisible());
    vier->findChild<QAbstractButton*>(QStringLiteral("optAantalCijfers(2)"))->click();
    // The option only records the choice: index 2 gives 3, and the old screen stays until
    // cmdSluiten is clicked. The new one is then frmRekenuil3.
    QCOMPARE(vier->txtForm, 3);
    vier->findChild<QAbstractButton*>(QStringLiteral("cmdSluiten"))->click();
    // The old screen goes once events are processed, hence the waiting check.
    QTRY_VERIFY(!vier);
    Rekenscherm* vijf = schermen.spel();
    QCOMPARE(vijf->objectName(), QStringLiteral("frmRekenuil3"));
    QCOMPARE(vijf->lblNaam(), QStringLiteral("PIET"));
    QCOMPARE(vijf->spel().Punten(), 0);
    QVERIFY(vijf->isVisible());
}

// Widgets need the QApplication that QTEST_MAIN creates.
QTEST_MAIN(TstOpstart)
#include "tst_opstart.moc"
