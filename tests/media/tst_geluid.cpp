// LaadGeluid: a sound effect read whole from the Geluid folder beside the program.

#include "AudioBytes.h"
#include "Geluid.h"
#include "MediaTestKit.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// Checks that LaadGeluid returns a file from the Geluid folder byte for byte, and an empty array
// for one that is missing, unreadable, endless, too large or too long to play. Before each test
// and each data row, init makes a fresh temporary folder with a Geluid folder inside and points
// ProgramFolder at it; cleanup takes that back. The tests then put files there and load them by
// bare name.
class TstGeluid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void wholeFile_data();
    void wholeFile();
    void realSound_data();
    void realSound();
    void failures_data();
    void failures();
    void readAnewEachTime();

private:
    // Deleting a QTemporaryDir removes its folder from disk, so this must live as long as a test
    // uses the path; init replaces it for the next row.
    std::unique_ptr<QTemporaryDir> folder_;
};

void TstGeluid::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QVERIFY(QDir(folder_->path()).mkpath("Geluid"));
    ProgramFolder::setOverride(folder_->path());
}

void TstGeluid::cleanup()
{
    ProgramFolder::setOverride(QString());
}

void TstGeluid::wholeFile_data()
{
    QTest::addColumn<int>("size");
    // 1023, 1024 and 1025 bytes lie around a chunk's end, 3 * 1024 ends on one, and 50000 bytes
    // make 48 chunks and 848 bytes more.
    QTest::newRow("shorter than a chunk") << 300;
    QTest::newRow("one byte short of a chunk") << 1023;
    QTest::newRow("exactly one chunk") << 1024;
    QTest::newRow("exact multiple of a chunk") << 3 * 1024;
    QTest::newRow("a chunk and a bit") << 1025;
    QTest::newRow("a larger sound") << 50000;
}

// A sound effect's header within bounds: the file is held as it lies.
void TstGeluid::realSound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a short tone") << AudioBytes::wavTone(300);
    // 88200 samples at 22050 a second last 4 seconds.
    QTest::newRow("the longest sound effect") << AudioBytes::wavSilence(4 * 22050, 22050);
}

void TstGeluid::realSound()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(MediaTestKit::writeFile(folder_->filePath("Geluid/goed.wav"), bytes));
    QCOMPARE(LaadGeluid("goed.wav"), bytes);
}

void TstGeluid::wholeFile()
{
    QFETCH(int, size);
    QByteArray bytes(size, Qt::Uninitialized);
    // Seeded with the size, so a row gets the same bytes on every run. Zero bytes can occur among
    // them, which a read as text would stumble over.
    QRandomGenerator random(size);
    for (char& b : bytes)
        b = char(random.bounded(256));
    bytes.replace(0, 4, "RIFF");
    QVERIFY(MediaTestKit::writeFile(folder_->filePath("Geluid/goed.wav"), bytes));

    QCOMPARE(LaadGeluid("goed.wav"), bytes);
}

void TstGeluid::failures_data()
{
    QTest::addColumn<QString>("setUp");
    // No branch in failures() answers to this word: nothing is written, so the load finds no file.
    QTest::newRow("missing file") << "file";
    QTest::newRow("missing Geluid folder") << "folder";
    QTest::newRow("a folder by the sound's name") << "dir";
    QTest::newRow("unreadable file") << "locked";
    // Neither may hang the screen: a FIFO waits for a writer, a device never ends.
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to an endless device") << "device";
    QTest::newRow("far too large") << "large";
    // Played, each would hold the screen for as long as its header says.
    QTest::newRow("1 Hz, 108 bytes") << "1 Hz";
    QTest::newRow("1 MiB at 1 Hz") << "1 MiB at 1 Hz";
    QTest::newRow("a minute long") << "a minute";
}

void TstGeluid::failures()
{
    QFETCH(QString, setUp);
    const QString path = folder_->filePath("Geluid/fout.wav");
    if (setUp == "folder")
        QVERIFY(QDir(folder_->filePath("Geluid")).removeRecursively());
    if (setUp == "dir")
        QVERIFY(QDir().mkpath(path));
    if (setUp == "locked") {
        QVERIFY(MediaTestKit::writeFile(path, "RIFF...."));
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        // Root can open a file without any permissions, so the row would prove nothing there and
        // is skipped.
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("this user reads files whatever their permissions say");
    }
    if (setUp == "fifo")
        QVERIFY(MediaTestKit::makeFifo(path));
    if (setUp == "device")
        QVERIFY(QFile::link("/dev/zero", path));
    if (setUp == "large") {
        QFile sparse(path);
        // Growing the file by resize writes no data, yet its size is one byte past the limit.
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(maxGeluidBytes + 1));
    }
    // The size does not tell the playing time: 32 samples at 1 Hz last 32 seconds in a tiny file,
    // 512 * 1024 of them about six days.
    const QHash<QString, QByteArray> wav{{"1 Hz", AudioBytes::wavSilence(32, 1)},
                                         {"1 MiB at 1 Hz", AudioBytes::wavSilence(512 * 1024, 1)},
                                         {"a minute", AudioBytes::wavSilence(60 * 22050, 22050)}};
    if (wav.contains(setUp))
        QVERIFY(MediaTestKit::writeFile(path, wav.value(setUp)));
    const MediaTestKit::Watchdog watchdog;
    QCOMPARE(LaadGeluid("fout.wav"), QByteArray());
}

// Every load reads the file again: a sound replaced on disk changes what the next load holds.
void TstGeluid::readAnewEachTime()
{
    const QString path = folder_->filePath("Geluid/fout.wav");
    QVERIFY(MediaTestKit::writeFile(path, "RIFF first"));
    QCOMPARE(LaadGeluid("fout.wav"), QByteArray("RIFF first"));
    // 19 bytes now instead of 10, so stale contents or a remembered length would both show.
    QVERIFY(MediaTestKit::writeFile(path, "RIFF second, longer"));
    QCOMPARE(LaadGeluid("fout.wav"), QByteArray("RIFF second, longer"));
}

QTEST_GUILESS_MAIN(TstGeluid)
#include "tst_geluid.moc"
