// The mascot: its set-up on a game screen's load and the frame timer's tick.

#include "AnimGif.h"
#include "FrameCycle.h"
#include "GifBytes.h"
#include "Mascotte.h"
#include "MediaTestKit.h"
#include "ProgramFolder.h"
#include "Toneel.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using GifBytes::Frame;
using MediaTestKit::IconDialogs;

namespace {

struct Screen {
    QWidget window;
    IconDialogs dialogs;
    Mascotte mascotte{MediaTestKit::makeElement0(&window), dialogs, &window};

    // The colour the stage shows all over, as the index of the fixtures' colours (frame k has
    // colour k % 4); -1 when it shows nothing or not one colour.
    int visible()
    {
        const QImage shown = mascotte.toneel()->beeld();
        if (shown.isNull())
            return -1;
        const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        if (shown.pixelColor(0, 0) != middle || shown.pixelColor(shown.width() - 1, shown.height() - 1) != middle)
            return -1;
        return int(GifBytes::palette().indexOf(middle));
    }
    // The timer's interval, or -1 when it is stopped.
    int interval() const { return mascotte.tmrAnimGif()->isActive() ? mascotte.tmrAnimGif()->interval() : -1; }
};

QByteArray gifWithDelays(const QList<int>& delays)
{
    QList<Frame> frames;
    for (int i = 0; i < delays.size(); ++i)
        frames.append(Frame{delays[i], 0, 0, 4, 3, i % 4});
    return GifBytes::file(4, 3, frames);
}

} // namespace

class TstMascotte : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void frameCycle_data();
    void frameCycle();
    void setupStartsTheTimer();
    void ticksShowEachFrameForItsTime_data();
    void ticksShowEachFrameForItsTime();
    void missingMascot();
    void brokenMascot();
    void anotherScreenLoadedLater();
    void largerRenderingFrameByFrame_data();
    void largerRenderingFrameByFrame();

private:
    void mascot(const QString& name, const QList<int>& delays);
    QTemporaryDir folder_;
};

void TstMascotte::initTestCase()
{
    QVERIFY(folder_.isValid());
    QVERIFY(QDir(folder_.path()).mkpath("Beeld"));
    ProgramFolder::setOverride(folder_.path());
}

void TstMascotte::cleanupTestCase()
{
    ProgramFolder::setOverride(QString());
}

void TstMascotte::mascot(const QString& name, const QList<int>& delays)
{
    QVERIFY(MediaTestKit::writeFile(folder_.filePath("Beeld/" + name), gifWithDelays(delays)));
}

void TstMascotte::frameCycle_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("show");

    QTest::newRow("first to second") << 0 << 2 << 3 << 1;
    QTest::newRow("second to third") << 1 << 2 << 3 << 2;
    QTest::newRow("last wraps") << 2 << 2 << 3 << 0;
    QTest::newRow("single frame") << 0 << 0 << 1 << 0;
    QTest::newRow("shorter mascot loaded later") << 1 << 1 << 3 << 0;
    QTest::newRow("longer mascot loaded later") << 1 << 5 << 3 << 2;
    QTest::newRow("never past this screen's frames") << 2 << 5 << 3 << 0;
    QTest::newRow("current past the end") << 7 << 2 << 3 << 0;
}

void TstMascotte::frameCycle()
{
    QFETCH(int, current);
    QFETCH(int, last);
    QFETCH(int, count);
    QTEST(FrameCycle::next(current, last, count), "show");
}

void TstMascotte::setupStartsTheTimer()
{
    mascot("knul.gif", {10, 20, 30});
    Screen screen;
    QCOMPARE(screen.mascotte.tmrAnimGif()->objectName(), QString("tmrAnimGif"));
    QCOMPARE(screen.mascotte.tmrAnimGif()->parent(), &screen.mascotte);
    QVERIFY(!screen.mascotte.tmrAnimGif()->isActive());

    screen.mascotte.setup("knul.gif");
    QCOMPARE(screen.mascotte.txtAnimGif(), folder_.filePath("Beeld/knul.gif"));
    QCOMPARE(screen.mascotte.HuidigFrame(), 0);
    QCOMPARE(screen.mascotte.beelden().size(), 3);
    QCOMPARE(screen.mascotte.toneel()->geometry(), Twips::rect(9120, 2640, 2370, 2865));
    QVERIFY(screen.mascotte.tmrAnimGif()->isActive());
    QCOMPARE(screen.mascotte.tmrAnimGif()->interval(), 100);
    QCOMPARE(screen.visible(), 0); // the first frame shows at once
    QVERIFY(screen.dialogs.messages.isEmpty());
}

void TstMascotte::ticksShowEachFrameForItsTime_data()
{
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<int>("startInterval");
    // After each tick: the frame that shows and the timer's interval (-1: stopped).
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("intervals");

    QTest::newRow("100, 200 and 300 ms") << QList<int>{10, 20, 30} << 100 << QList<int>{1, 2, 0, 1, 2, 0, 1}
                                         << QList<int>{200, 300, 100, 200, 300, 100, 200};
    // A still picture needs no timer.
    QTest::newRow("one frame shows at once and stays") << QList<int>{25} << -1 << QList<int>{} << QList<int>{};
    QTest::newRow("one frame of delay 0") << QList<int>{0} << -1 << QList<int>{} << QList<int>{};
    // Delays of 0 and 1 hundredth show for 100 ms, as in the browsers, so the animation goes on.
    QTest::newRow("delay 0 in the middle")
        << QList<int>{10, 0, 30} << 100 << QList<int>{1, 2, 0, 1} << QList<int>{100, 300, 100, 100};
    QTest::newRow("all delays 0 or 1") << QList<int>{0, 1, 0} << 100 << QList<int>{1, 2, 0}
                                       << QList<int>{100, 100, 100};
}

void TstMascotte::ticksShowEachFrameForItsTime()
{
    QFETCH(QList<int>, delays);
    QFETCH(int, startInterval);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, intervals);
    mascot("knul2.gif", delays);
    Screen screen;
    screen.mascotte.setup("knul2.gif");
    QCOMPARE(screen.visible(), 0);
    QCOMPARE(screen.interval(), startInterval);

    for (int i = 0; i < shown.size(); ++i) {
        screen.mascotte.tick();
        QCOMPARE(screen.visible(), shown[i]);
        QCOMPARE(screen.mascotte.HuidigFrame(), shown[i]);
        QCOMPARE(screen.interval(), intervals[i]);
    }
}

void TstMascotte::missingMascot()
{
    Screen screen;
    LaatsteFrame = 3;
    screen.mascotte.setup("knul3.gif");
    const QString path = folder_.filePath("Beeld/knul3.gif");
    QCOMPARE(screen.mascotte.txtAnimGif(), path);
    QCOMPARE(screen.dialogs.messages.size(), 1);
    QCOMPARE(screen.dialogs.messages[0].text, "File " + path + " not found");
    QVERIFY(!screen.mascotte.tmrAnimGif()->isActive());
    QCOMPARE(screen.visible(), -1);
    QCOMPARE(LaatsteFrame, 3);
    screen.mascotte.hervat(); // the screen shown again
    QVERIFY(!screen.mascotte.tmrAnimGif()->isActive());
}

// A file that breaks off after some frames shows none of them, also when its screen comes back.
void TstMascotte::brokenMascot()
{
    QVERIFY(MediaTestKit::writeFile(folder_.filePath("Beeld/knul.gif"), gifWithDelays({10, 20, 30}).chopped(8)));
    Screen screen;
    screen.mascotte.setup("knul.gif");
    QCOMPARE(screen.dialogs.messages.size(), 1);
    screen.mascotte.hervat();
    screen.mascotte.tick();
    QVERIFY(!screen.mascotte.tmrAnimGif()->isActive());
    QCOMPARE(screen.visible(), -1);
}

// LaatsteFrame belongs to the screen that loaded last; the one it replaces ticks on until it closes.
void TstMascotte::anotherScreenLoadedLater()
{
    mascot("knul.gif", {10, 20, 30, 40});
    mascot("knul2.gif", {10, 20});
    Screen old;
    old.mascotte.setup("knul.gif");
    Screen replacement;
    replacement.mascotte.setup("knul2.gif");
    QCOMPARE(LaatsteFrame, 1);

    const QList<int> expected{1, 0, 1, 0};
    for (int want : expected) {
        old.mascotte.tick();
        QCOMPARE(old.visible(), want);
    }

    mascot("knul3.gif", {10, 10, 10, 10, 10, 10});
    Screen longer;
    longer.mascotte.setup("knul3.gif");
    QCOMPARE(LaatsteFrame, 5);
    const QList<int> cycle{1, 0, 1};
    for (int want : cycle) {
        replacement.mascotte.tick();
        QCOMPARE(replacement.visible(), want);
    }
}

namespace {
// Two frames and then a third whose image has an LZW code size past the 12 bits GIF codes can have:
// whole blocks, so the file is cut apart, but its third picture cannot be shown.
QByteArray thirdFrameBroken(int width, int height, int colour)
{
    const QByteArray bad = QByteArray("\x2C\x00\x00\x00\x00", 5) + char(width) + '\0' + char(height) +
                           QByteArray("\x00\x00\x0D\x02\xFF\xFF\x00", 7);
    return GifBytes::file(width, height,
                          {Frame{10, 0, 0, width, height, colour}, Frame{20, 0, 0, width, height, colour}})
               .chopped(1) +
           GifBytes::control(30) + bad + "\x3B";
}
} // namespace

void TstMascotte::largerRenderingFrameByFrame_data()
{
    QTest::addColumn<QByteArray>("own");
    QTest::addColumn<QByteArray>("twin");
    QTest::addColumn<QList<int>>("shown");     // the colour shown after the set-up and after each tick
    QTest::addColumn<QList<int>>("intervals"); // the timer's after each tick; -1 stopped

    // Twice the size and all black (colour 3), where the mascot's own frames are red, green, blue.
    const QByteArray own = gifWithDelays({10, 20, 30});
    QTest::newRow("each frame when its turn comes")
        << own << GifBytes::file(8, 6, {Frame{10, 0, 0, 8, 6, 3}, Frame{20, 0, 0, 8, 6, 3}, Frame{30, 0, 0, 8, 6, 3}})
        << QList<int>{3, 3, 3, 3, 3} << QList<int>{200, 300, 100, 200};
    QTest::newRow("a frame that cannot be shown when its turn comes")
        << own << thirdFrameBroken(8, 6, 3) << QList<int>{3, 3, 2, 0, 1} << QList<int>{200, 300, 100, 200};
    QTest::newRow("nor can the file's own") << thirdFrameBroken(4, 3, 1) << thirdFrameBroken(8, 6, 3)
                                            << QList<int>{3, 3, -1, -1} << QList<int>{200, -1, -1};
}

// On a screen that draws larger, only the first frame of the larger rendering is decoded with the
// screen's load; each further one when it is first shown. One that cannot be shown then hands over to
// the mascot's own frames, at the same place in the animation, without a message.
void TstMascotte::largerRenderingFrameByFrame()
{
    QFETCH(QByteArray, own);
    QFETCH(QByteArray, twin);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, intervals);
    QVERIFY(MediaTestKit::writeFile(folder_.filePath("Beeld/knul.gif"), own));
    QVERIFY(MediaTestKit::writeFile(folder_.filePath("Beeld/knul@2x.gif"), twin));
    Screen screen;
    screen.mascotte.setup("knul.gif", 2.0);
    QCOMPARE(screen.mascotte.beelden().size(), 3);
    QVERIFY(screen.mascotte.beelden().at(1).plaatje.isNull()); // not yet
    QCOMPARE(screen.visible(), shown.at(0));
    for (int k = 1; k < shown.size(); ++k) {
        screen.mascotte.tick();
        QCOMPARE(screen.visible(), shown.at(k));
        QCOMPARE(screen.interval(), intervals.at(k - 1));
    }
    QVERIFY(screen.dialogs.messages.isEmpty());
    QVERIFY(QFile::remove(folder_.filePath("Beeld/knul@2x.gif")));
}

QTEST_MAIN(TstMascotte)
#include "tst_mascotte.moc"
