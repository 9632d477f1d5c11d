// The background music on a fake player: start tune, on/off toggle, tune switch and the host.

#include "Muziek.h"
#include "TestDoubles.h"
#include "frmMuziek.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Each test builds its own TestPlatform, whose log holds the player calls in order and whose
// random values settle the tune drawn. A bare Muziek makes no player call when it is built, so its
// tests can compare the whole log. The constructor of frmMuziek already starts the music, so the
// unload tests clear the log first.
class TstMuziek : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hostLoadLeavesTheStartTunePlaying();
    void toggle_data();
    void toggle();
    void firstSwitch_data();
    void firstSwitch();
    void switchNeverRepeatsTheTuneBefore();
    void everyTuneAndNeverTheStartTune();
    void switchWhileOffTurnsMusicOn();
    void switchWithAStuckRandomSource();
    void tunesComeFromTheCurrentDirectory();
    void unloadStopsAPlayingTune();
    void unloadLeavesAStoppedPlayerAlone();
    void unloadStopsTheTuneInEveryState_data();
    void unloadStopsTheTuneInEveryState();
};

void TstMuziek::hostLoadLeavesTheStartTunePlaying()
{
    TestPlatform t;
    t.media.count = 3; // the start tune leaves the play count as it is
    frmMuziek host(t.media, t.random);
    QCOMPARE(host.objectName(), QString("frmMuziek"));
    // The start tune is played twice: once after its file is set, then again after a stop. The
    // order matters, as a stop at the end would leave silence.
    QCOMPARE(t.log.entries, (QStringList{"file:cooleys.mid", "play", "stop", "play"}));
    QCOMPARE(t.media.state, int(MediaPlayer::Playing));
    QCOMPARE(t.media.count, 3);
    QCOMPARE(host.muziek().txtMuziek, 7);
    QCOMPARE(host.muziek().txtMuziek2, 7);
}

void TstMuziek::toggle_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("after");
    QTest::newRow("playing: off") << int(MediaPlayer::Playing) << QStringList{"stop"} << int(MediaPlayer::Stopped);
    QTest::newRow("stopped: on") << int(MediaPlayer::Stopped) << QStringList{"play"} << int(MediaPlayer::Playing);
    // Only Playing and Stopped can be toggled. In the two states below the click makes no call at
    // all and the state stays as it was.
    QTest::newRow("paused: nothing") << int(MediaPlayer::Paused) << QStringList{} << int(MediaPlayer::Paused);
    QTest::newRow("still opening: nothing") << int(MediaPlayer::Opening) << QStringList{} << int(MediaPlayer::Opening);
}

void TstMuziek::toggle()
{
    QFETCH(int, state);
    TestPlatform t;
    Muziek muziek(t.media, t.random);
    // Set straight on the fake player, so that reaching the state adds no call to the log.
    t.media.state = state;
    muziek.MuziekAanUit();
    QTEST(t.log.entries, "calls");
    QTEST(t.media.state, "after");
}

void TstMuziek::firstSwitch_data()
{
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<int>("tune");
    QTest::addColumn<QString>("file");
    // A draw d gives tune floor(d x 7) + 1, so 0.0 is the lowest draw and gives tune 1.
    QTest::newRow("first draw is not 7") << QList<double>{0.0} << 1 << "wilucome.mid";
    // 0.99 x 7 = 6.93 and 6/7 x 7 = 6 both give tune 7, the remembered one, and are passed over;
    // 0.5 x 7 = 3.5 gives tune 4.
    QTest::newRow("7 is drawn again") << QList<double>{0.99, 6.0 / 7, 0.5} << 4 << "furelise2.mid";
    // Just under 6/7: 0.8571 x 7 = 5.9997 rounds down to 5 and gives tune 6. Rounding to the
    // nearest would give 7.
    QTest::newRow("top of the range") << QList<double>{0.8571} << 6 << "singingrain.mid";
}

// The remembered tune starts as 7, so the first switch never picks tune 7.
void TstMuziek::firstSwitch()
{
    QFETCH(QList<double>, draws);
    QFETCH(int, tune);
    QFETCH(QString, file);
    TestPlatform t;
    t.random.values = draws;
    Muziek muziek(t.media, t.random);
    muziek.KiesAndereMuziek();
    QCOMPARE(muziek.txtMuziek2, 7);
    QCOMPARE(muziek.txtMuziek, tune);
    QCOMPARE(t.log.entries, (QStringList{"stop", "file:" + file, "play"}));
    // A switch sets the play count to 20, while the start tune leaves it alone.
    QCOMPARE(t.media.count, 20);
}

void TstMuziek::switchNeverRepeatsTheTuneBefore()
{
    TestPlatform t;
    // Six draws for four switches, giving 3, 3, 3, 1, 3, 7. The second switch passes over two
    // draws of 3, because 3 is then the remembered tune, and takes 1; after that 3 is allowed
    // again.
    t.random.values = {2.5 / 7, 2.5 / 7, 2.5 / 7, 0.1 / 7, 2.5 / 7, 6.5 / 7};
    Muziek muziek(t.media, t.random);
    const QList<int> expected{3, 1, 3, 7};
    for (int tune : expected) {
        // Read before the switch, which puts a new tune in txtMuziek and leaves the previous one
        // in txtMuziek2.
        const int before = muziek.txtMuziek;
        muziek.KiesAndereMuziek();
        QCOMPARE(muziek.txtMuziek2, before);
        QCOMPARE(muziek.txtMuziek, tune);
    }
}

void TstMuziek::everyTuneAndNeverTheStartTune()
{
    TestPlatform t;
    // The middle of each seventh: 0.5/7 gives tune 1 and 6.5/7 gives tune 7. Half a step from the
    // borders, rounding of doubles cannot shift a tune.
    for (int i = 0; i < 7; ++i)
        t.random.values.append((i + 0.5) / 7);
    Muziek muziek(t.media, t.random);
    muziek.txtMuziek = 0; // remember no tune, so that every draw counts
    QStringList files;
    for (int i = 0; i < 7; ++i) {
        muziek.KiesAndereMuziek();
        files.append(QFileInfo(t.media.file).fileName());
        muziek.txtMuziek = 0;
    }
    QCOMPARE(files, (QStringList{"wilucome.mid", "ballet.mid", "highreel.mid", "furelise2.mid", "duits.mid",
                                 "singingrain.mid", "pipeswed.mid"}));
}

void TstMuziek::switchWhileOffTurnsMusicOn()
{
    TestPlatform t;
    frmMuziek host(t.media, t.random);
    host.muziek().MuziekAanUit();
    QCOMPARE(t.media.state, int(MediaPlayer::Stopped));
    // 0.3 x 7 = 2.1 gives tune 3, which is not the remembered 7, so one draw is enough.
    t.random.values = {0.3};
    host.muziek().KiesAndereMuziek();
    QCOMPARE(t.media.state, int(MediaPlayer::Playing));
    QCOMPARE(QFileInfo(t.media.file).fileName(), QString("highreel.mid"));
}

// A source that keeps giving the tune of before must not hang the click.
void TstMuziek::switchWithAStuckRandomSource()
{
    TestPlatform t;
    t.random.values = {0.99};
    Muziek muziek(t.media, t.random);
    muziek.KiesAndereMuziek();
    // 0.99 stands for tune 7, the remembered one, so drawing again does not help and the switch
    // has to settle on another tune, here 1.
    QCOMPARE(muziek.txtMuziek, 1);
    QCOMPARE(t.media.state, int(MediaPlayer::Playing));
}

void TstMuziek::tunesComeFromTheCurrentDirectory()
{
    TestPlatform t;
    const QString before = QDir::currentPath();
    QTemporaryDir map;
    QVERIFY(QDir(map.path()).mkdir("Geluid"));
    for (const char* tune : {"cooleys.mid", "pipeswed.mid"})
        QVERIFY(QFile(map.filePath(QStringLiteral("Geluid/") + tune)).open(QIODevice::WriteOnly));
    QVERIFY(QDir::setCurrent(map.path()));
    Muziek muziek(t.media, t.random);
    muziek.SpeelStartMuziek();
    const QString start = t.media.file;
    // No switch was made yet, so txtMuziek is still 7 and this plays pipeswed.mid.
    muziek.WisselMuziek();
    const QString tune7 = t.media.file;
    // Put back before the comparisons: a failing QCOMPARE leaves the function at once, and later
    // tests would then run in a folder that QTemporaryDir removes.
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(start, map.path() + "/Geluid/cooleys.mid");
    QCOMPARE(tune7, map.path() + "/Geluid/pipeswed.mid");
}

void TstMuziek::unloadStopsAPlayingTune()
{
    TestPlatform t;
    // On the heap, so that the host can be destroyed halfway through the test and the log read
    // afterwards.
    auto host = std::make_unique<frmMuziek>(t.media, t.random);
    t.log.entries.clear();
    host->unload();
    QCOMPARE(t.log.entries, QStringList{"stop"});
    QCOMPARE(t.media.state, int(MediaPlayer::Stopped));
    host->unload();
    host.reset();
    QCOMPARE(t.log.entries, QStringList{"stop"}); // unloading twice, or then destroying, stops nothing more
}

void TstMuziek::unloadLeavesAStoppedPlayerAlone()
{
    TestPlatform t;
    {
        frmMuziek host(t.media, t.random);
        host.muziek().MuziekAanUit();
        t.log.entries.clear();
    }
    // The host was destroyed at the end of the block, so the empty log covers its destructor too.
    QVERIFY(t.log.entries.isEmpty());
}

void TstMuziek::unloadStopsTheTuneInEveryState_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("playing") << int(MediaPlayer::Playing);
    // A tune still opening would start by itself during the farewell.
    QTest::newRow("still opening") << int(MediaPlayer::Opening);
    QTest::newRow("paused") << int(MediaPlayer::Paused);
}

void TstMuziek::unloadStopsTheTuneInEveryState()
{
    QFETCH(int, state);
    TestPlatform t;
    frmMuziek host(t.media, t.random);
    // Set after the host is built, because loading leaves the player Playing. Unload must also
    // stop Opening and Paused, the states in which the toggle does nothing.
    t.media.state = state;
    t.log.entries.clear();
    host.unload();
    QCOMPARE(t.log.entries, QStringList{"stop"});
    QCOMPARE(t.media.state, int(MediaPlayer::Stopped));
}

// Makes a QCoreApplication only, so the tests need no display; a QWidget could not be created
// here.
QTEST_GUILESS_MAIN(TstMuziek)
#include "tst_muziek.moc"
