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

class TestAnimGifFiles : public QObject {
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

private:
    QString file(const QString& name, const QByteArray& bytes) { return files_.write(name, bytes); }
    MediaTestKit::TempFiles files_;
    QString threeFrames_;
};

void TestAnimGifFiles::initTestCase()
{
    QVERIFY(files_.isValid());
    threeFrames_ =
        file("three.gif",
             GifBytes::file(20, 10, {Frame{10, 0, 0, 20, 10, 0}, Frame{20, 5, 3, 6, 4, 1}, Frame{30, 12, 5, 8, 5, 2}}));
}

void TestAnimGifFiles::hugeFileIsNotRead()
{
    GifScreen screen;
    QFile huge(file("huge.gif", GifBytes::file(4, 3, {Frame{10}})));
    QVERIFY(huge.resize(49 << 20)); // sparse: no time spent writing it
    QVERIFY(!screen.load(huge.fileName()));
    QCOMPARE(screen.dialogs.messages.size(), 1);
    QCOMPARE(screen.dialogs.messages[0].text, GifMessages::tooLarge);
    QVERIFY(screen.beelden.isEmpty());
}

void TestAnimGifFiles::imageMagickFile()
{
    GifScreen screen;
    QVERIFY(screen.load(QFINDTESTDATA("fixtures/magick3.gif")));
    QCOMPARE(LaatsteFrame, 2);
    QCOMPARE(screen.durations(), (QList<int>{100, 200, 350}));
    QCOMPARE(screen.pictures(), redGreenBlue);
}

void TestAnimGifFiles::mascotsOfTheGame_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Beeld"));
    const QStringList mascots = folder.entryList({"knul*.gif"}, QDir::Files);
    if (mascots.isEmpty())
        QSKIP("the mascot pictures are not there yet");
    for (const QString& name : mascots)
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TestAnimGifFiles::mascotsOfTheGame()
{
    QFETCH(QString, path);
    GifScreen screen;
    QVERIFY(screen.load(path));
    QVERIFY(screen.dialogs.messages.isEmpty());
    QImageReader reader(path);
    QVERIFY(reader.imageCount() > 1);
    QCOMPARE(screen.beelden.size(), reader.imageCount());
    QCOMPARE(LaatsteFrame, reader.imageCount() - 1);
    for (int k = 0; k < screen.beelden.size(); ++k) {
        const int ms = screen.beelden[k].duurMs;
        QVERIFY2(ms >= 80 && ms <= 300, qPrintable(QString("frame %1: %2 ms").arg(k).arg(ms)));
        QCOMPARE(screen.beelden[k].plaatje.size(), reader.size());
    }
}

void TestAnimGifFiles::writesNoFile()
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

void TestAnimGifFiles::letsPendingEventsRun()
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

void TestAnimGifFiles::screenClosingDuringTheLoad()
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

QTEST_MAIN(TestAnimGifFiles)
#include "tst_animgif_files.moc"
