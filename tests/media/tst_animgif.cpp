// LaadAnimGif: a GIF file on disk read into the mascot's frames, each the whole picture it shows,
// with the loader's messages.

#include "GifBytes.h"
#include "GifScreen.h"

#include <QTemporaryDir>
#include <QTest>

using GifBytes::Frame;

// Tests of LaadAnimGif with files made byte by byte. A test writes a file through files_, loads it
// into a fresh GifScreen and reads the frames back as times and colour letters. LaatsteFrame is
// shared by all loads and gets the index of the last frame on success; the tests of failures set
// it to 42 first, to see that it is left alone.
class TstAnimGif : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void missingFile_data();
    void missingFile();
    void notAGif_data();
    void notAGif();
    void framesTimesAndPlaces_data();
    void framesTimesAndPlaces();
    void framesAsSeen_data();
    void framesAsSeen();
    void singleFrame();
    void secondCallUnloadsTheFirst();
    void laterFailures_data();
    void laterFailures();

private:
    // Ends the test program when the file cannot be written. The same name may be used again by a
    // later row, as the old content is replaced.
    QString file(const QString& name, const QByteArray& bytes) { return files_.write(name, bytes); }
    MediaTestKit::TempFiles files_;
    QString threeFrames_;
    QString twoFrames_;
};

// Runs once, before any of the data functions, which need the folder and the path of the
// three-frame file.
void TstAnimGif::initTestCase()
{
    QVERIFY(files_.isValid());
    // The values are delay, x, y, width, height and colour. The green rectangle covers x 5 to 10
    // and y 3 to 6, and the blue one x 12 to 19 and y 5 to 9, so the points (7, 4) and (15, 7)
    // that pictures() looks at each lie in one of them.
    threeFrames_ = file(
        "three.gif",
        GifBytes::file(20, 10, {Frame{10, 0, 0, 20, 10, 0}, Frame{20, 5, 3, 6, 4, 1}, Frame{4000, 12, 5, 8, 5, 2}}));
    // The red square covers x and y 1 to 4, so of the three points looked at only (1, 1) turns red
    // in the second frame: "bbb", then "rbb".
    twoFrames_ = file("two.gif", GifBytes::file(20, 10, {Frame{15, 0, 0, 20, 10, 2}, Frame{25, 1, 1, 4, 4, 0}}));
}

void TstAnimGif::missingFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty path") << QString();
    QTest::newRow("no such file") << files_.path("knul.gif");
    QTest::newRow("a folder") << files_.folder();
    // Opening a FIFO would wait for a writer that never comes.
    const QString fifo = files_.path("fifo.gif");
    if (!MediaTestKit::makeFifo(fifo))
        qFatal("cannot make a FIFO");
    QTest::newRow("a FIFO") << fifo;
    // A look at the path itself sees a link here, not a FIFO. The kind of file has to be taken
    // from what the link leads to.
    const QString link = files_.path("link.gif");
    if (!QFile::link(fifo, link))
        qFatal("cannot make a link");
    QTest::newRow("a link to a FIFO") << link;
}

void TstAnimGif::missingFile()
{
    QFETCH(QString, path);
    GifScreen screen;
    // A first load that succeeds gives the failing one something to spoil.
    QVERIFY(screen.load(twoFrames_));
    LaatsteFrame = 42;

    // Ends the program if the load blocks on a FIFO. The alarm is called off when the test
    // function is left, also by a failed check.
    const MediaTestKit::Watchdog watchdog;
    QVERIFY(!screen.load(path));
    QCOMPARE(screen.dialogs.messages.size(), 1);
    QCOMPARE(screen.dialogs.messages[0].text, "File " + path + " not found");
    QCOMPARE(screen.dialogs.messages[0].icon, Dialogs::Icon::Stop);
    QCOMPARE(LaatsteFrame, 42);
    // A path that gives no file is refused before the old frames are unloaded. In notAGif() the
    // file can be read, and there the old frames do go.
    QCOMPARE(screen.durations(), (QList<int>{150, 250})); // nothing changed
}

void TstAnimGif::notAGif_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray png = GifBytes::file(4, 3, {Frame{}});
    // Only the signature is wrong: "GIF89a" becomes "PNG89a" and all that follows stays a complete
    // GIF.
    png.replace(0, 3, "PNG");
    QTest::newRow("another signature") << png;
    QTest::newRow("text") << QByteArray("GIF is not what this is\n");
    // The header takes 13 bytes and the table of four colours 12 more, so 20 bytes end within the
    // table. A file cut after the table gets another message, as the last row of
    // laterFailures_data() shows.
    QTest::newRow("cut in the colour table") << GifBytes::file(4, 3, {Frame{}}).first(20);
}

void TstAnimGif::notAGif()
{
    QFETCH(QByteArray, bytes);
    GifScreen screen;
    QVERIFY(screen.load(threeFrames_));
    LaatsteFrame = 42;

    QVERIFY(!screen.load(file("plain.gif", bytes)));
    QCOMPARE(screen.dialogs.messages.size(), 1);
    QCOMPARE(screen.dialogs.messages[0].text, QString("This file is not a *.gif file"));
    QCOMPARE(screen.dialogs.messages[0].icon, Dialogs::Icon::Stop);
    QCOMPARE(LaatsteFrame, 42);
    QVERIFY(screen.beelden.isEmpty()); // the frames of the earlier load are gone already
}

void TstAnimGif::framesTimesAndPlaces_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << threeFrames_;
    // ImageMagick puts an application extension between each control extension and its image.
    const QByteArray app = GifBytes::application();
    // The data of this extension contains the bytes 21 F9 04, with which a control extension also
    // begins. A reader that searched for them, instead of stepping from block to block, would find
    // a control extension that is not there.
    QTest::newRow("application extension before each image") << file(
        "magick.gif",
        GifBytes::file(20, 10, {Frame{10, 0, 0, 20, 10, 0}, Frame{20, 5, 3, 6, 4, 1}, Frame{4000, 12, 5, 8, 5, 2}},
                       "GIF89a", app));
}

void TstAnimGif::framesTimesAndPlaces()
{
    QFETCH(QString, path);
    GifScreen screen;
    QVERIFY(screen.load(path));
    QVERIFY(screen.dialogs.messages.isEmpty());
    QCOMPARE(LaatsteFrame, 2);
    // The file gives delays in hundredths of a second and the frames hold milliseconds: 10, 20 and
    // 4000 become 100, 200 and 40000.
    QCOMPARE(screen.durations(), (QList<int>{100, 200, 40000}));
    // Every frame is the whole screen; the later ones paint their rectangles at their offsets.
    QCOMPARE(screen.pictures(), redGreenBlue);
}

using Grids = QStringList;

// Fields that a Frame leaves out keep their defaults: a delay of 10, the place (0, 0), 4 by 3
// pixels, red. A plain Frame{} is thus a red picture that fills the screen. Each grid is what a
// viewer sees after that frame is painted, row by row from the top.
void TstAnimGif::framesAsSeen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("durations");
    QTest::addColumn<Grids>("frames");

    // On a screen of 4 x 3; colours 0-3 are red, green, blue and black (r, g, b, k; "." transparent).
    const auto gif = [](const QList<Frame>& frames) { return GifBytes::file(4, 3, frames); };
    QTest::newRow("optimised: each frame only what changed")
        << gif({Frame{.delay = 10}, Frame{.delay = 20, .x = 1, .y = 1, .width = 2, .height = 1, .colour = 1},
                Frame{.delay = 30, .x = 3, .y = 2, .width = 1, .height = 1, .colour = 2}})
        << QList<int>{100, 200, 300} << Grids{"rrrr/rrrr/rrrr", "rrrr/rggr/rrrr", "rrrr/rggr/rrrb"};
    QTest::newRow("disposal 1 leaves the frame")
        << gif({Frame{.disposal = 1}, Frame{.x = 1, .y = 1, .width = 2, .height = 1, .colour = 1, .disposal = 1},
                Frame{.width = 1, .height = 1, .colour = 2}})
        << QList<int>{100, 100, 100} << Grids{"rrrr/rrrr/rrrr", "rrrr/rggr/rrrr", "brrr/rggr/rrrr"};
    // The disposal works after the frame's own time. The second grid still shows the green "gg",
    // and only in the third are those two pixels transparent, with the blue pixel painted at the
    // top left.
    QTest::newRow("disposal 2 clears to transparent")
        << gif({Frame{.disposal = 1}, Frame{.x = 1, .y = 1, .width = 2, .height = 1, .colour = 1, .disposal = 2},
                Frame{.width = 1, .height = 1, .colour = 2}})
        << QList<int>{100, 100, 100} << Grids{"rrrr/rrrr/rrrr", "rrrr/rggr/rrrr", "brrr/r..r/rrrr"};
    // The green square of 2 by 2 is gone in the third frame and the red from before it is back,
    // where disposal 2 would have left a hole.
    QTest::newRow("disposal 3 gives back what was under it")
        << gif({Frame{}, Frame{.width = 2, .height = 2, .colour = 1, .disposal = 3},
                Frame{.x = 3, .y = 2, .width = 1, .height = 1, .colour = 2}})
        << QList<int>{100, 100, 100} << Grids{"rrrr/rrrr/rrrr", "ggrr/ggrr/rrrr", "rrrr/rrrr/rrrb"};
    // The frame is one row high, at y 1. Its pixels 1, 3, 3, 2 give green, twice the red below,
    // and blue: "grrb". Index 3 is black in the table, so without the transparency the row would
    // read "gkkb".
    QTest::newRow("transparent pixels show the frame below")
        << gif({Frame{}, Frame{.y = 1, .height = 1, .transparent = 3, .pixels = {1, 3, 3, 2}}}) << QList<int>{100, 100}
        << Grids{"rrrr/rrrr/rrrr", "rrrr/grrb/rrrr"};
    QTest::newRow("the screen starts transparent")
        << gif({Frame{.transparent = 3, .pixels = {3, 0, 0, 3, 0, 1, 2, 0, 3, 3, 3, 3}}}) << QList<int>{100}
        << Grids{".rr./rgbr/...."};
    QTest::newRow("first frame at an offset") << gif({Frame{.x = 2, .y = 1, .width = 2, .height = 2, .colour = 1}})
                                              << QList<int>{100} << Grids{"..../..gg/..gg"};
    // The frame covers columns 2 to 4 and rows 2 to 3, of which only columns 2 and 3 of row 2 are
    // on the screen: "rrbb".
    QTest::newRow("a frame reaching past the screen is cut")
        << gif({Frame{}, Frame{.x = 2, .y = 2, .width = 3, .height = 2, .colour = 2}}) << QList<int>{100, 100}
        << Grids{"rrrr/rrrr/rrrr", "rrrr/rrrr/rrbb"};
    // Its data would not decode (an LZW code size past 12 bits), but nothing of it could show.
    QTest::newRow("a frame wholly outside the screen")
        << GifBytes::file(4, 3, {Frame{}}).chopped(1) + GifBytes::control(10) +
               QByteArray("\x2C\x04\x00\x00\x00\x02\x00\x02\x00\x00\x0D\x02\xFF\xFF\x00\x3B", 16)
        << QList<int>{100, 100} << Grids{"rrrr/rrrr/rrrr", "rrrr/rrrr/rrrr"};
    // Without control extensions every frame shows for the shortest time of the browsers.
    const QList<Frame> plain{Frame{.control = false}, Frame{.x = 1, .width = 2, .colour = 1, .control = false}};
    QTest::newRow("GIF87a") << GifBytes::file(4, 3, plain, "GIF87a") << QList<int>{100, 100}
                            << Grids{"rrrr/rrrr/rrrr", "rggr/rggr/rggr"};
    QTest::newRow("GIF89a without control extension")
        << GifBytes::file(4, 3, plain) << QList<int>{100, 100} << Grids{"rrrr/rrrr/rrrr", "rggr/rggr/rggr"};
    // The size becomes offset plus extent of the first frame: 1 + 2 = 3 wide and 1 + 1 = 2 high.
    // The part left of and above the image stays transparent.
    QTest::newRow("screen of no size: as far as the first frame reaches")
        << GifBytes::file(0, 0, {Frame{.x = 1, .y = 1, .width = 2, .height = 1, .colour = 1}}) << QList<int>{100}
        << Grids{".../.gg"};
}

void TstAnimGif::framesAsSeen()
{
    QFETCH(QByteArray, bytes);
    GifScreen screen;
    QVERIFY(screen.load(file("frames.gif", bytes)));
    QVERIFY(screen.dialogs.messages.isEmpty());
    QTEST(screen.durations(), "durations");
    QTEST(screen.grids(), "frames");
    QCOMPARE(LaatsteFrame, screen.beelden.size() - 1);
}

void TstAnimGif::singleFrame()
{
    GifScreen screen;
    QVERIFY(screen.load(file("one.gif", GifBytes::file(4, 3, {Frame{0, 0, 0, 4, 3, 1}}))));
    QCOMPARE(LaatsteFrame, 0);
    QCOMPARE(screen.durations(), QList<int>{100}); // a delay of 0 shows for 100 ms
    QCOMPARE(screen.grids(), QStringList{"gggg/gggg/gggg"});
}

// The second load has to replace the frames. If it added to them there would be five, and
// LaatsteFrame would be 4.
void TstAnimGif::secondCallUnloadsTheFirst()
{
    GifScreen screen;
    QVERIFY(screen.load(threeFrames_));
    QVERIFY(screen.load(twoFrames_));
    QCOMPARE(LaatsteFrame, 1);
    QCOMPARE(screen.durations(), (QList<int>{150, 250}));
    QCOMPARE(screen.pictures(), (QStringList{"20x10 bbb", "20x10 rbb"}));
}

void TstAnimGif::laterFailures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("framesBefore");

    // A complete file of one frame without its last byte, the trailer, so that further blocks can
    // be joined on.
    const QByteArray first = GifBytes::file(4, 3, {Frame{10}}).chopped(1);
    // Whole blocks, but an LZW code size past the 12 bits that GIF codes can have.
    QTest::newRow("frame the decoder rejects")
        << first + GifBytes::control(20) +
               QByteArray("\x2C\x00\x00\x00\x00\x04\x00\x03\x00\x00\x0D\x02\xFF\xFF\x00", 15) + GifBytes::control(30) +
               GifBytes::image(Frame{}) + "\x3B"
        << GifMessages::badPicture << 1;
    // The pixels of this image pack into 16 bytes (14 codes of 9 bits). Chopping three bytes takes
    // the block terminator and the last two of those, so the file ends inside a data block.
    QTest::newRow("file cut short") << first + GifBytes::control(30) + GifBytes::image(Frame{}).chopped(3)
                                    << GifMessages::broken << 1;
    // More than 4 billion pixels, against the 16 million that the message allows. The size is in
    // the header, and not even the first frame is kept.
    QTest::newRow("screen too large to paint")
        << GifBytes::file(65535, 65535, {Frame{10}, Frame{10}}) << GifMessages::tooLarge << 0;
    // Without a screen size the decoder paints onto the image's own extent.
    QTest::newRow("image too large behind an empty screen")
        << GifBytes::header(0, 0) + GifBytes::control(10) +
               QByteArray("\x2C\x00\x00\x00\x00\x60\xEA\x60\xEA\x00\x08\x01\x00\x00\x3B", 15)
        << GifMessages::tooLarge << 0;
    // The extension announces 4 bytes of data and only one follows.
    QTest::newRow("a control extension cut short")
        << GifBytes::header(4, 3) + QByteArray("\x21\xF9\x04\x00", 4) << GifMessages::broken << 0;
}

// Frames before the failure stay read; LaatsteFrame keeps its value.
void TstAnimGif::laterFailures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, framesBefore);
    GifScreen screen;
    LaatsteFrame = 42;

    QVERIFY(!screen.load(file("broken.gif", bytes)));
    QCOMPARE(screen.dialogs.messages.size(), 1);
    QCOMPARE(screen.dialogs.messages[0].text, message);
    QCOMPARE(screen.dialogs.messages[0].icon, Dialogs::Icon::Stop);
    QCOMPARE(LaatsteFrame, 42);
    // In the row with the frame that does not decode, a good frame comes after it. The count of 1
    // shows that reading stops at the failure.
    QCOMPARE(screen.beelden.size(), framesBefore);
    if (framesBefore > 0)
        QCOMPARE(screen.durations().first(), 100);
}

// GifScreen holds a QWidget, which cannot be made without a QApplication, so the GUI-less main of
// the other tests will not do here.
QTEST_MAIN(TstAnimGif)
#include "tst_animgif.moc"
