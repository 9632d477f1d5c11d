// LaadAnimGif on real files and in a running program: an ImageMagick file, the game's mascots,
// a file too large to read, the current directory left alone, and events handled meanwhile.

#include "GifBytes.h"
#include "GifScreen.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using GifBytes::Frame;
using MediaTestKit::IconDialogs;

class TstAnimGifFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void hugeFileIsNotRead();
    void imageMagickFile();
    void mascotsOfTheGame_data();
    void mascotsOfTheGame();
    void writesNoFile();
    void letsPendingEventsRun();
    void screenClosingDuringTheLoad();
    void largerRendering_data();
    void largerRendering();

private:
    QString file(const QString& name, const QByteArray& bytes) { return files_.write(name, bytes); }
    MediaTestKit::TempFiles files_;
    QString threeFrames_;
};

void TstAnimGifFiles::initTestCase()
{
    QVERIFY(files_.isValid());
    threeFrames_ =
        file("three.gif",
             GifBytes::file(20, 10, {Frame{10, 0, 0, 20, 10, 0}, Frame{20, 5, 3, 6, 4, 1}, Frame{30, 12, 5, 8, 5, 2}}));
}

void TstAnimGifFiles::hugeFileIsNotRead()
{
    GifScreen screen;
    QFile huge(file("huge.gif", GifBytes::file(4, 3, {Frame{10}})));
    QVERIFY(huge.resize(49 << 20)); // sparse: no time spent writing it
    QVERIFY(!screen.load(huge.fileName()));
    QCOMPARE(screen.dialogs.messages.size(), 1);
    QCOMPARE(screen.dialogs.messages[0].text, GifMessages::tooLarge);
    QVERIFY(screen.beelden.isEmpty());
}

void TstAnimGifFiles::imageMagickFile()
{
    GifScreen screen;
    QVERIFY(screen.load(QFINDTESTDATA("fixtures/magick3.gif")));
    QCOMPARE(LaatsteFrame, 2);
    QCOMPARE(screen.durations(), (QList<int>{100, 200, 350}));
    QCOMPARE(screen.pictures(), redGreenBlue);
}

void TstAnimGifFiles::mascotsOfTheGame_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Beeld"));
    const QStringList mascots = folder.entryList({"knul*.gif"}, QDir::Files);
    if (mascots.isEmpty())
        QSKIP("the mascot pictures are not there yet");
    for (const QString& name : mascots)
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TstAnimGifFiles::mascotsOfTheGame()
{
    QFETCH(QString, path);
    GifScreen screen;
    QVERIFY(screen.load(path));
    QVERIFY(screen.dialogs.messages.isEmpty());
    QImageReader reader(path);
    QVERIFY(reader.imageCount() > 1);
    QCOMPARE(screen.beelden.size(), reader.imageCount());
    QCOMPARE(LaatsteFrame, reader.imageCount() - 1);
    // Where the program is drawn larger, from the rendering at twice the size beside the file.
    const int scale = screen.window.devicePixelRatioF() > 1 && !path.contains('@') ? 2 : 1;
    for (int k = 0; k < screen.beelden.size(); ++k) {
        const int ms = screen.beelden[k].duurMs;
        QVERIFY2(ms >= 80 && ms <= 300, qPrintable(QString("frame %1: %2 ms").arg(k).arg(ms)));
        QCOMPARE(screen.beelden[k].plaatje.size(), reader.size() * scale);
    }
}

void TstAnimGifFiles::writesNoFile()
{
    QTemporaryDir cwd;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    const auto listing = [] { return QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System); };
    const QStringList empty = listing();

    GifScreen screen;
    QVERIFY(screen.load(threeFrames_));
    QVERIFY(!screen.load(
        file("bad.gif", GifBytes::file(4, 3, {Frame{10}}).chopped(1) + GifBytes::control(1) + QByteArray(20, 'x'))));
    const QStringList after = listing();
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(after, empty);
}

void TstAnimGifFiles::letsPendingEventsRun()
{
    GifScreen screen;
    bool loading = true;
    bool ranWhileLoading = false;
    QMetaObject::invokeMethod(
        &screen.window, [&] { ranWhileLoading = loading; }, Qt::QueuedConnection);
    QVERIFY(screen.load(threeFrames_));
    loading = false;
    QVERIFY(ranWhileLoading);
}

void TstAnimGifFiles::screenClosingDuringTheLoad()
{
    auto* window = new QWidget;
    BeeldRij beelden;
    IconDialogs dialogs;
    QMetaObject::invokeMethod(
        window, [window] { delete window; }, Qt::QueuedConnection);
    QVERIFY(!LaadAnimGif(threeFrames_, beelden, dialogs, window));
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(beelden.size(), 1); // it stopped after the frame it was reading
}

void TstAnimGifFiles::largerRendering_data()
{
    QTest::addColumn<QByteArray>("twin"); // the file's @2x rendering; null: none
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QStringList>("pictures");

    // Red then green at 20 x 10 for 100 and 200 ms; the rendering at twice the size is blue.
    const auto blue = [](QList<int> delays) {
        QList<Frame> frames;
        for (int delay : delays)
            frames.append(Frame{delay, 0, 0, 40, 20, 2});
        return GifBytes::file(40, 20, frames);
    };
    const QByteArray twin = blue({10, 20});
    const QStringList own{"20x10 rrr", "20x10 ggg"};
    const QStringList larger{"40x20 bbb", "40x20 bbb"};
    QTest::newRow("1 takes its own") << twin << 1.0 << own;
    QTest::newRow("1.5 takes @2x") << twin << 1.5 << larger;
    QTest::newRow("2 takes @2x") << twin << 2.0 << larger;
    QTest::newRow("2 without @2x") << QByteArray() << 2.0 << own;
    QTest::newRow("@2x no GIF") << QByteArray("GIF? not at all") << 2.0 << own;
    QTest::newRow("@2x cut off") << twin.left(twin.size() - 12) << 2.0 << own;
    QTest::newRow("@2x with a frame more") << blue({10, 20, 20}) << 2.0 << own;
    QTest::newRow("@2x with a frame less") << blue({10}) << 2.0 << own;
    QTest::newRow("@2x with other delays") << blue({10, 30}) << 2.0 << own;
    // Whole blocks, but its second image has an LZW code size past the 12 bits GIF codes can have.
    QTest::newRow("@2x with a frame that cannot be shown")
        << blue({10}).chopped(1) + GifBytes::control(20) +
               QByteArray("\x2C\x00\x00\x00\x00\x28\x00\x14\x00\x00\x0D\x02\xFF\xFF\x00", 15) + "\x3B"
        << 2.0 << own;
}

// On a screen that draws larger the mascot comes from its larger rendering, when that shows the same
// animation; in every other case from the file itself, and nobody is bothered with why.
void TstAnimGifFiles::largerRendering()
{
    QFETCH(QByteArray, twin);
    QFETCH(double, ratio);
    QFETCH(QStringList, pictures);
    static int row = 0;
    const QString name = QStringLiteral("mascot%1").arg(++row);
    const QString path =
        file(name + ".gif", GifBytes::file(20, 10, {Frame{10, 0, 0, 20, 10, 0}, Frame{20, 0, 0, 20, 10, 1}}));
    if (!twin.isNull())
        file(name + "@2x.gif", twin);
    GifScreen screen;
    QVERIFY(screen.load(path, ratio));
    QVERIFY(screen.dialogs.messages.isEmpty());
    QCOMPARE(screen.pictures(), pictures);
    QCOMPARE(screen.durations(), (QList<int>{100, 200}));
    QCOMPARE(LaatsteFrame, 1);
}

QTEST_MAIN(TstAnimGifFiles)
#include "tst_animgif_files.moc"
