// LaadAnimGif: a GIF file on disk split into the mascot's image array, with its messages.

#include "GifBytes.h"
#include "GifScreen.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using GifBytes::Frame;

class TestAnimGif : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void missingFile_data();
    void missingFile();
    void notAGif_data();
    void notAGif();
    void framesTimesAndPlaces_data();
    void framesTimesAndPlaces();
    void singleFrame();
    void secondCallUnloadsTheFirst();
    void laterFailures_data();
    void laterFailures();

private:
    QString file(const QString& name, const QByteArray& bytes) { return files_.write(name, bytes); }
    MediaTestKit::TempFiles files_;
    QString threeFrames_;
    QString twoFrames_;
};

void TestAnimGif::initTestCase()
{
    QVERIFY(files_.isValid());
    threeFrames_ = file(
        "three.gif",
        GifBytes::file(20, 10, {Frame{10, 7, 7, 20, 10, 0}, Frame{20, 5, 3, 6, 4, 1}, Frame{4000, 12, 5, 8, 5, 2}}));
    twoFrames_ = file("two.gif", GifBytes::file(20, 10, {Frame{15, 0, 0, 20, 10, 2}, Frame{25, 1, 1, 4, 4, 0}}));
}

void TestAnimGif::missingFile_data()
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
    const QString link = files_.path("link.gif");
    if (!QFile::link(fifo, link))
        qFatal("cannot make a link");
    QTest::newRow("a link to a FIFO") << link;
}

void TestAnimGif::missingFile()
{
    QFETCH(QString, path);
    GifScreen screen;
    QVERIFY(screen.load(twoFrames_));
    LaatsteFrame = 42;

    const MediaTestKit::Watchdog watchdog;
    QVERIFY(!screen.load(path));
    QCOMPARE(screen.dialogs.messages.size(), 1);
    QCOMPARE(screen.dialogs.messages[0].text, "File " + path + " not found");
    QCOMPARE(screen.dialogs.messages[0].icon, Dialogs::Icon::Stop);
    QCOMPARE(LaatsteFrame, 42);
    QCOMPARE(screen.images.count(), 2); // nothing changed
}

void TestAnimGif::notAGif_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QList<Frame> plain{Frame{10, 0, 0, 4, 3, 0, false}, Frame{10, 0, 0, 4, 3, 1, false}};
    QTest::newRow("GIF87a") << GifBytes::file(4, 3, plain, "GIF87a");
    QTest::newRow("GIF89a without control extension") << GifBytes::file(4, 3, plain);
    QTest::newRow("text") << QByteArray("GIF is not what this is\n");
}

void TestAnimGif::notAGif()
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
    QCOMPARE(screen.images.count(), 1); // the elements of the earlier load are gone already
}

void TestAnimGif::framesTimesAndPlaces_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << threeFrames_;
    // ImageMagick puts an application extension between each control extension and its image.
    const QByteArray app = GifBytes::application();
    QTest::newRow("application extension before each image") << file(
        "magick.gif",
        GifBytes::file(20, 10, {Frame{10, 7, 7, 20, 10, 0}, Frame{20, 5, 3, 6, 4, 1}, Frame{4000, 12, 5, 8, 5, 2}},
                       "GIF89a", app));
}

void TestAnimGif::framesTimesAndPlaces()
{
    QFETCH(QString, path);
    GifScreen screen;
    QVERIFY(screen.load(path));
    QVERIFY(screen.dialogs.messages.isEmpty());
    QCOMPARE(LaatsteFrame, 2);
    QCOMPARE(screen.images.count(), 3);

    QCOMPARE(screen.tags(), (QStringList{"100", "200", "40000"}));
    // Element 0 keeps its place and its whole picture; the others are cut to their own rectangle
    // and placed at element 0's place plus their offset.
    QCOMPARE(screen.pictures(), redGreenBlue);
    QCOMPARE(screen.images.left(1), 9120.0f + 5 * 15);
    QCOMPARE(screen.images.top(1), 2640.0f + 3 * 15);
    QCOMPARE(screen.images.left(2), 9120.0f + 12 * 15);
    QCOMPARE(screen.images.top(2), 2640.0f + 5 * 15);
    QCOMPARE(screen.images.element(2)->pos(), screen.element0->pos() + QPoint(12, 5));

    for (int k = 1; k < 3; ++k) {
        QLabel* element = screen.window.findChild<QLabel*>(QStringLiteral("imgAnimGif(%1)").arg(k));
        QVERIFY(element);
        QCOMPARE(element, screen.images.element(k));
        QVERIFY(element->isHidden());
        QCOMPARE(element->size(), screen.element0->size());
        QVERIFY(element->hasScaledContents());
    }
    QVERIFY(!screen.images.isVisible(0)); // the loader leaves element 0's visibility alone
}

void TestAnimGif::singleFrame()
{
    GifScreen screen;
    screen.images.setVisible(0, true);
    QVERIFY(screen.load(file("one.gif", GifBytes::file(4, 3, {Frame{0, 0, 0, 4, 3, 1}}))));
    QCOMPARE(LaatsteFrame, 0);
    QCOMPARE(screen.images.count(), 1);
    QCOMPARE(screen.tags(), QStringList{"100"}); // a delay of 0 shows for 100 ms
    QCOMPARE(screen.pictures(), QStringList{"4x3 #00ff00"});
    QVERIFY(screen.images.isVisible(0));
}

void TestAnimGif::secondCallUnloadsTheFirst()
{
    GifScreen screen;
    QVERIFY(screen.load(threeFrames_));
    const QPointer<QLabel> old1 = screen.images.element(1);
    const QPointer<QLabel> old2 = screen.images.element(2);

    QVERIFY(screen.load(twoFrames_));
    QVERIFY(old1.isNull());
    QVERIFY(old2.isNull());
    QCOMPARE(screen.images.count(), 2);
    QCOMPARE(LaatsteFrame, 1);
    QCOMPARE(screen.window.findChildren<QLabel*>().size(), 2);
    QCOMPARE(screen.images.tag(1), QString("250"));
}

void TestAnimGif::laterFailures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("elements");

    const QByteArray first = GifBytes::file(4, 3, {Frame{10}}).chopped(1);
    // Whole blocks, but an LZW code size past the 12 bits that GIF codes can have.
    QTest::newRow("frame the decoder rejects")
        << first + GifBytes::control(20) +
               QByteArray("\x2C\x00\x00\x00\x00\x04\x00\x03\x00\x00\x0D\x02\xFF\xFF\x00", 15) + GifBytes::control(30) +
               GifBytes::image(Frame{}) + "\x3B"
        << "Error No. 3 when reading file" << 2;
    QTest::newRow("file cut short") << first + GifBytes::control(30) + GifBytes::image(Frame{}).chopped(3)
                                    << "Error No. 2 when reading file" << 1;
    QTest::newRow("screen too large to paint")
        << GifBytes::file(65535, 65535, {Frame{10}, Frame{10}}) << "Error No. 5 when reading file" << 1;
    // Without a screen size the decoder paints onto the image's own extent.
    QTest::newRow("image too large behind an empty screen")
        << GifBytes::header(0, 0) + GifBytes::control(10) +
               QByteArray("\x2C\x00\x00\x00\x00\x60\xEA\x60\xEA\x00\x08\x01\x00\x00\x3B", 15)
        << "Error No. 5 when reading file" << 1;
}

// Frames before the failure stay loaded; LaatsteFrame keeps its value.
void TestAnimGif::laterFailures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, elements);
    GifScreen screen;
    LaatsteFrame = 42;

    QVERIFY(!screen.load(file("broken.gif", bytes)));
    QCOMPARE(screen.dialogs.messages.size(), 1);
    QCOMPARE(screen.dialogs.messages[0].text, message);
    QCOMPARE(screen.dialogs.messages[0].icon, Dialogs::Icon::Stop);
    QCOMPARE(LaatsteFrame, 42);
    QCOMPARE(screen.images.count(), elements);
    QCOMPARE(screen.images.tag(0), QString("100"));
}

QTEST_MAIN(TestAnimGif)
#include "tst_animgif.moc"
