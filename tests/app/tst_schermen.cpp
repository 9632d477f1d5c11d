#include "Instellingen.h"
#include "Middenvlak.h"
#include "ProgramFolder.h"
#include "Rekenscherm.h"
#include "Schaal.h"
#include "Schermen.h"
#include "Schrijver.h"
#include "TestDoubles.h"
#include "frmEinde.h"
#include "frmHelp.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The screen flow: leaving by the farewell screen, help screens that belong to the flow, and
// the program ending cleanly when a window is taken away.
class TstSchermen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        ProgramFolder::setOverride(map_.path());
        t_ = std::make_unique<TestPlatform>();
    }
    void afscheid_data();
    void afscheid();
    void afscheidsScherm();
    void afscheidOpDeKaart();
    void helpSchermenHorenBijDeStroom();
    void helpSchermBovenDeOpmaak_data();
    void helpSchermBovenDeOpmaak();
    void weggenomenVenster();
    void oefeningNaHetSpelscherm();
    void voortgangAchterDePoort_data();
    void voortgangAchterDePoort();

private:
    QTemporaryDir map_;
    std::unique_ptr<TestPlatform> t_;
};

void TstSchermen::afscheid_data()
{
    QTest::addColumn<QString>("speler");
    QTest::addColumn<QString>("bedankt");
    QTest::newRow("met naam") << QStringLiteral("ANNA") << QStringLiteral("ANNA");
    QTest::newRow("zonder naam") << QStringLiteral("IEMAND") << QStringLiteral(" vriendje");
}

void TstSchermen::afscheid()
{
    QFETCH(QString, speler);
    QFETCH(QString, bedankt);
    Schermen schermen(t_->platform());
    schermen.SpelerNaam = Speler(speler);
    schermen.startMuziek();
    QPointer<Rekenscherm> spel = schermen.openSpel(2);
    spel->lblGetal1_Click(0);
    spel->lblGetal1_Click(spel->spel().volgendeWachtende(-1, 1));
    QVERIFY(t_->cage.isConfined());
    QSignalSpy einde(&schermen, &Schermen::eindeProgramma);

    QTest::mouseClick(spel->findChild<QLabel*>(QStringLiteral("imgSluiten")), Qt::LeftButton);
    frmEinde* afscheid = schermen.einde();
    QVERIFY(afscheid && afscheid->isVisible());
    QCOMPARE(afscheid->findChild<QLabel*>(QStringLiteral("lblNaam"))->text(), bedankt);
    QCOMPARE(afscheid->windowTitle(), QStringLiteral("  DE REKEN-UIL met ... ") + bedankt);
    // The music is silent and the host gone before the farewell's clock can fire; the game screen
    // closed and let the pointer go.
    QCOMPARE(t_->media.state, int(MediaPlayer::Stopped));
    QVERIFY(!schermen.muziek());
    QTRY_VERIFY(!spel);
    QVERIFY(!t_->cage.isConfined());
    QVERIFY(afscheid->Timer1()->isActive());
    QCOMPARE(afscheid->Timer1()->interval(), 3500);
    QVERIFY(einde.isEmpty());
    afscheid->Timer1_Timer();
    QCOMPARE(einde.size(), 1);
    QCOMPARE(einde.at(0), QVariantList{0});
    // Leaving writes no score.
    QVERIFY(!QFile::exists(ProgramFolder::scoreFile()));
}

void TstSchermen::afscheidsScherm()
{
    QCOMPARE(frmEinde().findChild<QLabel*>(QStringLiteral("lblNaam"))->text(), QStringLiteral("vriendje"));
    frmEinde einde(QStringLiteral("PIET"));
    einde.show();
    QCOMPARE(einde.windowTitle(), QStringLiteral("  DE REKEN-UIL met ... PIET"));
    QCOMPARE(einde.findChild<QLabel*>(QStringLiteral("lblNaam"))->text(), QStringLiteral("PIET"));
    const auto* zinnen = einde.findChild<QLabel*>(QStringLiteral("Label1"));
    // Four lines, one phrase each, and all of them inside the label.
    QCOMPARE(zinnen->text().split(QLatin1Char('\n')),
             (QStringList{"Vond je het de moeite waard ?", "Fijn zo !", "Bedankt voor je moeite en ...",
                          "tot een volgende keer !"}));
    QVERIFY(zinnen->sizeHint().height() <= zinnen->height());
    QVERIFY(zinnen->sizeHint().width() <= zinnen->width());
    QCOMPARE(einde.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Bedankt,"));
    // Without its picture (none in this folder) the screen still ends the program.
    QSignalSpy klaar(&einde, &frmEinde::klaar);
    einde.Timer1_Timer();
    QCOMPARE(klaar.size(), 1);
}

// The thank-you line and the four phrases all stand on the picture's light lower strip, which runs
// on below the picture as wide as it; the screen's grey shows only round it.
void TstSchermen::afscheidOpDeKaart()
{
    QDir(map_.path()).mkpath(QStringLiteral("Beeld"));
    QFile::remove(map_.filePath(QStringLiteral("Beeld/uil02.gif")));
    QVERIFY(QFile::copy(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Beeld/uil02.gif"),
                        map_.filePath(QStringLiteral("Beeld/uil02.gif"))));
    frmEinde einde(QStringLiteral("PIET"));
    einde.resize(einde.findChild<QWidget*>(QStringLiteral("imgGalgje"))->parentWidget()->size());
    einde.show();
    QImage beeld(einde.size(), QImage::Format_RGB32);
    einde.render(&beeld);
    const QWidget* foto = einde.findChild<QWidget*>(QStringLiteral("imgGalgje"));
    const QColor strook = beeld.pixelColor(foto->mapTo(&einde, QPoint(2, foto->height() - 2)));
    QVERIFY(strook != QColor(224, 224, 224));
    // The strip's light cream, which the picture shades a little towards its hill.
    auto opKaart = [&](const QColor& c) {
        return c != QColor(224, 224, 224) && qAbs(c.lightness() - strook.lightness()) < 16 &&
               qAbs(c.hue() - strook.hue()) < 12;
    };
    // Beside and below every line, and at the card's outer edge under the lowest one.
    for (const char* naam : {"Label2", "lblNaam", "Label1"}) {
        const auto* l = einde.findChild<QLabel*>(QLatin1String(naam));
        const QRect r(l->mapTo(&einde, QPoint()), l->size());
        for (const QPoint p : {r.topLeft(), r.bottomLeft(), QPoint(r.left() + l->sizeHint().width() + 2, r.bottom())})
            QVERIFY2(opKaart(beeld.pixelColor(p)), naam);
    }
    const auto* zinnen = einde.findChild<QLabel*>(QStringLiteral("Label1"));
    const int onder = zinnen->mapTo(&einde, QPoint(0, zinnen->height())).y();
    QVERIFY(opKaart(beeld.pixelColor(foto->mapTo(&einde, QPoint(1, 0)).x(), onder)));
    QVERIFY(opKaart(beeld.pixelColor(foto->mapTo(&einde, QPoint(foto->width() - 2, 0)).x(), onder)));
    QCOMPARE(beeld.pixelColor(foto->mapTo(&einde, QPoint(-3, 0)).x(), onder), QColor(224, 224, 224));
}

void TstSchermen::helpSchermenHorenBijDeStroom()
{
    Schermen schermen(t_->platform());
    QPointer<Rekenscherm> vier = schermen.openSpel(2);
    QTest::mouseClick(vier->findChild<QLabel*>(QStringLiteral("imgHelp")), Qt::LeftButton);
    QTest::mouseClick(vier->findChild<QLabel*>(QStringLiteral("imgHelp")), Qt::LeftButton);
    const QList<frmHelp*> help = schermen.helpSchermen();
    QCOMPARE(help.size(), 2);
    QVERIFY(help.at(0) != help.at(1) && help.at(0)->isVisible() && help.at(1)->isVisible());
    QVERIFY(vier->isVisible());
    // They stay above the game screen that is open, whichever that is.
    for (frmHelp* h : help)
        QCOMPARE(h->windowHandle()->transientParent(), vier->windowHandle());
    // Another variant replaces the game screen; the help screens stay.
    Rekenscherm* vijf = schermen.openSpel(3);
    QTRY_VERIFY(!vier);
    QCOMPARE(schermen.helpSchermen(), help);
    for (frmHelp* h : help)
        QCOMPARE(h->windowHandle()->transientParent(), vijf->windowHandle());
    // One closes by its button; leaving takes the other away.
    QPointer<frmHelp> eerste = help.at(0), tweede = help.at(1);
    eerste->close();
    QTRY_VERIFY(!eerste);
    QCOMPARE(schermen.helpSchermen().size(), 1);
    schermen.verlaat();
    QTRY_VERIFY(!tweede);
}

void TstSchermen::helpSchermBovenDeOpmaak_data()
{
    QTest::addColumn<QSize>("venster");
    QTest::newRow("de opmaak zelf") << Schaal::spelscherm;
    QTest::newRow("breder en hoger") << QSize(1280, 700);
    QTest::newRow("alleen hoger") << QSize(800, 900);
}

// The help screen opens in the middle of the game screen's layout, also where the layout is centred
// in a larger window.
void TstSchermen::helpSchermBovenDeOpmaak()
{
    QFETCH(QSize, venster);
    Schermen schermen(t_->platform());
    QPointer<Rekenscherm> spel = schermen.openSpel(2);
    spel->showNormal();
    spel->resize(venster);
    const QPoint verschuiving = Middenvlak::plaats(venster, Schaal::spelscherm);
    QCOMPARE(verschuiving.isNull(), venster == Schaal::spelscherm);
    QTRY_COMPARE(spel->opmaakVerschuiving(), verschuiving);
    QPointer<frmHelp> help = schermen.openHelp();
    QCOMPARE(help->geometry().center(), spel->mapToGlobal(verschuiving + QPoint(400, 300)));
}

void TstSchermen::weggenomenVenster()
{
    Schermen schermen(t_->platform());
    schermen.startMuziek();
    QPointer<Rekenscherm> spel = schermen.openSpel(2);
    spel->lblGetal1_Click(spel->spel().volgendeWachtende(-1, 1));
    QSignalSpy einde(&schermen, &Schermen::eindeProgramma);
    // A help screen taken away is just gone; the game goes on.
    QPointer<frmHelp> help = schermen.openHelp();
    schermen.vensterWeg(help);
    QTRY_VERIFY(!help);
    QVERIFY(einde.isEmpty());
    schermen.vensterWeg(spel);
    schermen.beeindig();
    QCOMPARE(einde.size(), 1);
    QCOMPARE(einde.at(0), QVariantList{0});
    QVERIFY(!t_->cage.isConfined());
    QCOMPARE(t_->media.state, int(MediaPlayer::Stopped));
    QVERIFY(schermen.gaatWeg());
}

// A record held by another program at the start: the game screen comes at once, the child plays,
// and the model and the choice of sums made to measure count from the moment they are read.
void TstSchermen::oefeningNaHetSpelscherm()
{
    const QString pad = ProgramFolder::voortgangFile();
    QFile::remove(pad);
    {
        Schrijver s(pad);
        for (int i = 0; i < 12; ++i) {
            Antwoord a;
            a.tijd = 1000 + i;
            a.speler = QStringLiteral("ANNA");
            a.cijfers = 4;
            a.kolom = 1;
            a.juist = a.gegeven = 3;
            a.goed = true;
            s.antwoord(a);
        }
        s.opMaat(QStringLiteral("ANNA"), true);
    }
    {
        // Held as `sqlite3` can hold it: not even reading gets in.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("slot"));
        db.setDatabaseName(pad);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(q.exec(QStringLiteral("DELETE FROM som")));

        Schermen schermen(t_->platform());
        schermen.SpelerNaam = Speler(QStringLiteral("ANNA"));
        schermen.leesOefening(pad);
        QPointer<Rekenscherm> spel = schermen.openSpel(2);
        QVERIFY(spel && spel->isVisible());
        const std::shared_ptr<Leerling> leerling = schermen.SpelerNaam.leerling();
        QVERIFY(!leerling->opMaat);
        QVERIFY(!spel->instellingen()->chkOpMaat->isChecked());
        QCOMPARE(leerling->model.aantal(0), 0);

        QVERIFY(q.exec(QStringLiteral("COMMIT")));
        q.finish();
        db.close();
        QTRY_VERIFY(leerling->opMaat);
        QVERIFY(spel->instellingen()->chkOpMaat->isChecked());
        QCOMPARE(leerling->model.aantal(0), 12);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("slot"));
}

void TstSchermen::voortgangAchterDePoort_data()
{
    QTest::addColumn<bool>("aan"); // [beheer] voortgang
    QTest::addColumn<QStringList>("antwoorden");
    QTest::addColumn<int>("vragen"); // adults' questions asked
    QTest::addColumn<bool>("open");
    // The test's random source draws 0 every time: the first question is 121.
    QTest::newRow("goed antwoord") << true << QStringList{"121"} << 1 << true;
    QTest::newRow("fout antwoord") << true << QStringList{"12"} << 1 << false;
    QTest::newRow("geannuleerd") << true << QStringList{""} << 1 << false;
    QTest::newRow("uitgezet door de school") << false << QStringList{"121"} << 0 << false;
}

// Ctrl+Shift+V in a game: the view opens only after the adults' question is answered, and not at all
// when the school turned it off.
void TstSchermen::voortgangAchterDePoort()
{
    QFETCH(bool, aan);
    QFETCH(QStringList, antwoorden);
    Schermen schermen(t_->platform());
    schermen.voortgangAan = aan;
    QPointer<Rekenscherm> spel = schermen.openSpel(2);
    t_->dialogs.answers = antwoorden;
    Q_EMIT spel->openVoortgang();
    QTEST(int(t_->dialogs.prompts.size()), "vragen");
    QTEST(schermen.voortgang() != nullptr, "open");
    if (!t_->dialogs.prompts.isEmpty())
        QVERIFY2(t_->dialogs.prompts.at(0).endsWith(QStringLiteral("honderdeenentwintig")),
                 qPrintable(t_->dialogs.prompts.at(0)));
    if (schermen.voortgang())
        schermen.voortgang()->close();
}

QTEST_MAIN(TstSchermen)
#include "tst_schermen.moc"
