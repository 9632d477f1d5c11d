// LaadAnimGif: a GIF file on disk split into the mascot's image array, with its messages.

#include "AnimGif.h"
#include "BeeldRij.h"
#include "GifBytes.h"
#include "MediaTestKit.h"

#include <QDir>
#include <QImageReader>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using GifBytes::Frame;
using MediaTestKit::IconDialogs;

namespace {

struct Screen {
    QWidget window;
    QLabel* element0 = MediaTestKit::makeElement0(&window);
    BeeldRij images{element0};
    IconDialogs dialogs;

    bool load(const QString& path) { return LaadAnimGif(path, images, dialogs); }
    QImage picture(int k) const { return images.element(k)->pixmap().toImage(); }

    QStringList tags() const
    {
        QStringList all;
        for (int k = 0; k < images.count(); ++k)
            all.append(images.tag(k));
        return all;
    }
    // Each element's picture as its size and the colour in its middle, e.g. "6x4 #00ff00".
    QStringList pictures() const
    {
        QStringList all;
        for (int k = 0; k < images.count(); ++k) {
            const QImage image = picture(k);
            const QColor middle = image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
            all.append(QStringLiteral("%1x%2 %3").arg(image.width()).arg(image.height()).arg(middle.name()));
        }
        return all;
    }
};

const QStringList redGreenBlue{"20x10 #ff0000", "6x4 #00ff00", "8x5 #0000ff"};

} // namespace

class TestAnimGif : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void missingFile_data();
    void missingFile();
    void notAGif_data();
    void notAGif();
    void framesTimesAndPlaces();
    void singleFrame();
    void secondCallUnloadsTheFirst();
    void laterFailures_data();
    void laterFailures();
    void hugeFileIsNotRead();
    void imageMagickFile();
    void mascotsOfTheGame_data();
    void mascotsOfTheGame();
    void writesNoFile();
    void letsPendingEventsRun();
    void screenClosingDuringTheLoad();

private:
    QString file(const QString& name, const QByteArray& bytes);
    QTemporaryDir dir_;
    QString threeFrames_;
    QString twoFrames_;
};

QString TestAnimGif::file(const QString& name, const QByteArray& bytes)
{
    const QString path = dir_.filePath(name);
    if (!MediaTestKit::writeFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestAnimGif::initTestCase()
{
    QVERIFY(dir_.isValid());
    threeFrames_ = file("three.gif", GifBytes::file(20, 10, {Frame{10, 7, 7, 20, 10, 0}, Frame{20, 5, 3, 6, 4, 1},
                                                             Frame{4000, 12, 5, 8, 5, 2}}));
    twoFrames_ = file("two.gif", GifBytes::file(20, 10, {Frame{15, 0, 0, 20, 10, 2}, Frame{25, 1, 1, 4, 4, 0}}));
}

void TestAnimGif::missingFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty path") << QString();
    QTest::newRow("no such file") << dir_.filePath("knul.gif");
    QTest::newRow("a folder") << dir_.path();
}

void TestAnimGif::missingFile()
{
    QFETCH(QString, path);
    Screen screen;
    QVERIFY(screen.load(twoFrames_));
    LaatsteFrame = 42;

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
    Screen screen;
    QVERIFY(screen.load(threeFrames_));
    LaatsteFrame = 42;

    QVERIFY(!screen.load(file("plain.gif", bytes)));
    QCOMPARE(screen.dialogs.messages.size(), 1);
    QCOMPARE(screen.dialogs.messages[0].text, QString("This file is not a *.gif file"));
    QCOMPARE(screen.dialogs.messages[0].icon, Dialogs::Icon::Stop);
    QCOMPARE(LaatsteFrame, 42);
    QCOMPARE(screen.images.count(), 1); // the elements of the earlier load are gone already
}

void TestAnimGif::framesTimesAndPlaces()
{
    Screen screen;
    QVERIFY(screen.load(threeFrames_));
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
    QVERIFY(screen.element0->isHidden()); // the loader leaves element 0's visibility alone
}

void TestAnimGif::singleFrame()
{
    Screen screen;
    screen.element0->show();
    QVERIFY(screen.load(file("one.gif", GifBytes::file(4, 3, {Frame{0, 0, 0, 4, 3, 1}}))));
    QCOMPARE(LaatsteFrame, 0);
    QCOMPARE(screen.images.count(), 1);
    QCOMPARE(screen.tags(), QStringList{"0"});
    QCOMPARE(screen.pictures(), QStringList{"4x3 #00ff00"});
    QVERIFY(!screen.element0->isHidden());
}

void TestAnimGif::secondCallUnloadsTheFirst()
{
    Screen screen;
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
    QTest::newRow("frame the decoder rejects")
        << first + GifBytes::control(20) + QByteArray(12, 'x') + GifBytes::control(30) + GifBytes::image(Frame{}) + "\x3B"
        << "Error No. 3 when reading file" << 2;
    QTest::newRow("piece too short for a position")
        << first + QByteArray("\x21\xF9\x04\x00\x02\x00", 6) + GifBytes::control(30) + GifBytes::image(Frame{}) + "\x3B"
        << "Error No. 2 when reading file" << 1;
    QTest::newRow("screen too large to paint")
        << GifBytes::file(65535, 65535, {Frame{10}, Frame{10}}) << "Error No. 5 when reading file" << 1;
    // Without a screen size the decoder paints onto the image's own extent.
    QTest::newRow("image too large behind an empty screen")
        << GifBytes::header(0, 0) + GifBytes::control(10)
               + QByteArray("\x2C\x00\x00\x00\x00\x60\xEA\x60\xEA\x00\x08\x01\x00\x00\x3B", 15)
        << "Error No. 5 when reading file" << 1;
}

// Frames before the failure stay loaded; LaatsteFrame keeps its value.
void TestAnimGif::laterFailures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, elements);
    Screen screen;
    LaatsteFrame = 42;

    QVERIFY(!screen.load(file("broken.gif", bytes)));
    QCOMPARE(screen.dialogs.messages.size(), 1);
    QCOMPARE(screen.dialogs.messages[0].text, message);
    QCOMPARE(screen.dialogs.messages[0].icon, Dialogs::Icon::Stop);
    QCOMPARE(LaatsteFrame, 42);
    QCOMPARE(screen.images.count(), elements);
    QCOMPARE(screen.images.tag(0), QString("100"));
}

void TestAnimGif::hugeFileIsNotRead()
{
    Screen screen;
    QFile huge(file("huge.gif", GifBytes::file(4, 3, {Frame{10}})));
    QVERIFY(huge.resize(49 << 20)); // sparse: no time spent writing it
    QVERIFY(!screen.load(huge.fileName()));
    QCOMPARE(screen.dialogs.messages.size(), 1);
    QCOMPARE(screen.dialogs.messages[0].text, QString("Error No. 5 when reading file"));
    QCOMPARE(screen.images.tag(0), QString());
}

void TestAnimGif::imageMagickFile()
{
    Screen screen;
    QVERIFY(screen.load(QFINDTESTDATA("fixtures/magick3.gif")));
    QCOMPARE(LaatsteFrame, 2);
    QCOMPARE(screen.tags(), (QStringList{"100", "200", "350"}));
    QCOMPARE(screen.pictures(), redGreenBlue);
    QCOMPARE(screen.images.element(1)->pos(), screen.element0->pos() + QPoint(5, 3));
    QCOMPARE(screen.images.element(2)->pos(), screen.element0->pos() + QPoint(12, 5));
}

void TestAnimGif::mascotsOfTheGame_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Beeld"));
    const QStringList mascots = folder.entryList({"knul*.gif"}, QDir::Files);
    if (mascots.isEmpty())
        QSKIP("the mascot pictures are not there yet");
    for (const QString& name : mascots)
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TestAnimGif::mascotsOfTheGame()
{
    QFETCH(QString, path);
    Screen screen;
    QVERIFY(screen.load(path));
    QVERIFY(screen.dialogs.messages.isEmpty());
    QImageReader reader(path);
    QVERIFY(reader.imageCount() > 1);
    QCOMPARE(screen.images.count(), reader.imageCount());
    QCOMPARE(LaatsteFrame, reader.imageCount() - 1);
    for (int k = 0; k < screen.images.count(); ++k) {
        const int ms = screen.images.tag(k).toInt();
        QVERIFY2(ms >= 80 && ms <= 300, qPrintable(QString("frame %1: %2 ms").arg(k).arg(ms)));
        QVERIFY(!screen.picture(k).isNull());
    }
}

void TestAnimGif::writesNoFile()
{
    QTemporaryDir cwd;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    const auto listing = [] { return QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System); };
    const QStringList empty = listing();

    Screen screen;
    QVERIFY(screen.load(threeFrames_));
    QVERIFY(!screen.load(file("bad.gif", GifBytes::file(4, 3, {Frame{10}}).chopped(1) + GifBytes::control(1)
                                             + QByteArray(20, 'x'))));
    const QStringList after = listing();
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(after, empty);
}

void TestAnimGif::letsPendingEventsRun()
{
    Screen screen;
    bool loading = true;
    bool ranWhileLoading = false;
    QMetaObject::invokeMethod(&screen.window, [&] { ranWhileLoading = loading; }, Qt::QueuedConnection);
    QVERIFY(screen.load(threeFrames_));
    loading = false;
    QVERIFY(ranWhileLoading);
}

void TestAnimGif::screenClosingDuringTheLoad()
{
    auto* window = new QWidget;
    BeeldRij images(MediaTestKit::makeElement0(window));
    IconDialogs dialogs;
    QMetaObject::invokeMethod(window, [window] { delete window; }, Qt::QueuedConnection);
    QVERIFY(!LaadAnimGif(threeFrames_, images, dialogs));
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(images.element(0), nullptr);
}

QTEST_MAIN(TestAnimGif)
#include "tst_animgif.moc"
