// The SDL players: sound effects from memory and MIDI tunes, on SDL's dummy and disk drivers.

#include "AudioBytes.h"
#include "AudioEngine.h"
#include "MediaTestKit.h"
#include "SdlMediaPlayer.h"
#include "SdlSoundPlayer.h"
#include "TestDoubles.h"
#include "WavHeader.h"
#include "frmMuziek.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes of sound per second on the device: 44100 frames of two 16-bit channels.
constexpr qint64 bytesPerSecond = 44100 * 4;
constexpr int loud = 1000;

// Sends what the mixer plays into a file, to be read back.
struct DiskOutput {
    QTemporaryDir dir;
    QString path = dir.filePath("out.raw");
    DiskOutput()
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", path.toLocal8Bit());
    }
    ~DiskOutput() { qputenv("SDL_AUDIODRIVER", "dummy"); }
    qint64 size() const { return QFileInfo(path).size(); }
    QList<qint16> samplesFrom(qint64 offset) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(offset & ~qint64(3)))
            return {};
        return AudioBytes::samples(file.readAll());
    }
};

// A tune player whose output goes to a file.
struct DiskTunes {
    DiskOutput out;
    AudioEngine engine;
    SdlMediaPlayer player{engine};
};

// SDL's mixer runs a thread of its own for as long as the device is open; it is what wakes the
// processor for every buffer. Closing the device ends the thread before it returns.
int audioThreads()
{
    int n = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        n += comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("SDLAudio") ? 1 : 0;
    }
    return n;
}

// Catches what the process writes on stderr while it lives.
class StderrCatcher {
public:
    StderrCatcher()
    {
        std::fflush(stderr);
        saved_ = ::dup(2);
        file_.open();
        ::dup2(file_.handle(), 2);
    }
    ~StderrCatcher() { release(); }
    void release()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    QByteArray text()
    {
        release();
        file_.seek(0);
        return file_.readAll();
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

} // namespace

class TstAudio : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void soundEffectPlaysToItsEnd();
    void soundEffectOnTheDummyDriverReturns();
    void deviceClosesAfterSilence();
    void soundAfterSilenceOpensTheDeviceAgain();
    void nothingToPlay_data();
    void nothingToPlay();
    void wavHeader_data();
    void wavHeader();
    void tunePlaysUntilStopped();
    void openingTuneCanBeCalledOff();
    void musicOffLetsTheSynthesiserGo();
    void tuneThatEndsLetsTheDeviceGo();
    void denseTuneHoldsNothing();
    void unloadingTheHostSilencesTheTune_data();
    void unloadingTheHostSilencesTheTune();
    void playCountPlaysTheTuneSoManyTimes_data();
    void playCountPlaysTheTuneSoManyTimes();
    void silentTunes_data();
    void silentTunes();
    void missingSoundFont();
    void noDevice();
    void isMidi_data();
    void isMidi();

private:
    MediaTestKit::TempFiles files_;
};

void TstAudio::init()
{
    qputenv("SDL_AUDIODRIVER", "dummy");
}

void TstAudio::soundEffectPlaysToItsEnd()
{
    DiskOutput out;
    AudioEngine engine;
    QVERIFY(engine.available());
    SdlSoundPlayer player(engine);
    player.playSync(AudioBytes::wavTone(300));
    // Back from the call, the tone has been played: at least most of its 300 ms are in the file.
    const int loudSamples = AudioBytes::countLoud(out.samplesFrom(0), loud);
    QVERIFY2(loudSamples > 0.8 * 0.3 * 44100 * 2 * 0.6, qPrintable(QString::number(loudSamples)));
}

void TstAudio::soundEffectOnTheDummyDriverReturns()
{
    AudioEngine engine;
    QVERIFY(engine.available());
    SdlSoundPlayer player(engine);
    QElapsedTimer clock;
    clock.start();
    player.playSync(AudioBytes::wavTone(200));
    QVERIFY(clock.elapsed() >= 150); // it waits for the sound
}

// Nothing sounds: after the silence the device closes, and its thread with it, unless someone
// holds it; getting ready for a sound opens it again.
void TstAudio::deviceClosesAfterSilence()
{
    AudioEngine engine;
    QVERIFY(engine.available());
    QVERIFY(engine.isOpen());
    QTRY_COMPARE(audioThreads(), 1); // the thread names itself once it runs
    QVERIFY(engine.tmrStilte()->isActive());
    QCOMPARE(engine.tmrStilte()->interval(), AudioEngine::silenceMs);

    engine.hold();
    QVERIFY(!engine.tmrStilte()->isActive());
    engine.tmrStilte_Timer();
    QVERIFY(engine.isOpen());
    engine.release();
    QVERIFY(engine.tmrStilte()->isActive());

    QSignalSpy closing(&engine, &AudioEngine::closing);
    engine.tmrStilte_Timer();
    QVERIFY(!engine.isOpen());
    QCOMPARE(closing.size(), 1);
    QCOMPARE(audioThreads(), 0);
    engine.tmrStilte_Timer(); // closed already: nothing more
    QCOMPARE(closing.size(), 1);

    SdlSoundPlayer player(engine);
    player.prepare();
    QVERIFY(engine.isOpen());
    QTRY_COMPARE(audioThreads(), 1);
    QVERIFY(engine.tmrStilte()->isActive()); // ready for a while, then closed again
}

void TstAudio::soundAfterSilenceOpensTheDeviceAgain()
{
    DiskOutput out;
    AudioEngine engine;
    SdlSoundPlayer player(engine);
    engine.tmrStilte_Timer();
    QVERIFY(!engine.isOpen());
    player.playSync(AudioBytes::wavTone(300));
    QVERIFY(engine.isOpen());
    // The disk driver starts its file anew when the device opens: it holds this sound alone.
    const int loudSamples = AudioBytes::countLoud(out.samplesFrom(0), loud);
    QVERIFY2(loudSamples > 0.8 * 0.3 * 44100 * 2 * 0.6, qPrintable(QString::number(loudSamples)));
    QCOMPARE(engine.holders(), 0);
    QVERIFY(engine.tmrStilte()->isActive());
}

void TstAudio::nothingToPlay_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray(5000, 'x');
    QTest::newRow("RIFF header only") << AudioBytes::wavTone(300).left(20);
    // Their headers say half a minute, a minute, and twelve days: none may hold the screen.
    QTest::newRow("1 Hz, 108 bytes") << AudioBytes::wavSilence(32, 1);
    QTest::newRow("a minute long") << AudioBytes::wavSilence(60 * 22050, 22050);
    QTest::newRow("1 MiB at 1 Hz") << AudioBytes::wavSilence(512 * 1024, 1);
}

void TstAudio::nothingToPlay()
{
    QFETCH(QByteArray, bytes);
    AudioEngine engine;
    SdlSoundPlayer player(engine);
    QElapsedTimer clock;
    clock.start();
    player.playSync(bytes);
    QVERIFY(clock.elapsed() < 500); // nothing is waited for
}

void TstAudio::wavHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("rate");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<bool>("effect");
    const QByteArray tone = AudioBytes::wavTone(300);
    const auto with = [&tone](int at, const QByteArray& part) {
        return QByteArray(tone).replace(at, part.size(), part);
    };
    QTest::newRow("a tone") << tone << true << 22050 << qint64(6615) << true;
    QTest::newRow("the longest effect") << AudioBytes::wavSilence(4 * 8000, 8000) << true << 8000 << qint64(32000)
                                        << true;
    QTest::newRow("a frame longer") << AudioBytes::wavSilence(4 * 8000 + 8, 8000) << true << 8000 << qint64(32008)
                                    << false;
    QTest::newRow("1 Hz") << AudioBytes::wavSilence(32, 1) << true << 1 << qint64(32) << false;
    QTest::newRow("below the lowest rate") << AudioBytes::wavSilence(100, 3999) << true << 3999 << qint64(100) << false;
    QTest::newRow("the highest rate") << AudioBytes::wavSilence(1000, 192000) << true << 192000 << qint64(1000) << true;
    QTest::newRow("above it") << AudioBytes::wavSilence(1000, 192001) << true << 192001 << qint64(1000) << false;
    // What the data chunk promises beyond the end of the file is not counted.
    QTest::newRow("data cut short") << tone.left(44 + 1000) << true << 22050 << qint64(500) << true;
    QTest::newRow("data claims 4 GiB") << with(40, QByteArray("\xFF\xFF\xFF\xFF", 4)) << true << 22050 << qint64(6615)
                                       << true;
    // An odd-sized chunk ahead of the format is padded to an even size.
    QByteArray padded = tone;
    padded.insert(12, QByteArray("LIST\x03\x00\x00\x00"
                                 "abc\x00",
                                 12));
    QTest::newRow("odd chunk ahead") << padded << true << 22050 << qint64(6615) << true;
    QTest::newRow("not RIFF") << with(0, "RIFX") << false << 0 << qint64(0) << false;
    QTest::newRow("not WAVE") << with(8, "AVI ") << false << 0 << qint64(0) << false;
    QTest::newRow("no data chunk") << tone.left(36) << false << 0 << qint64(0) << false;
    QTest::newRow("data before format") << with(12, "junk") << false << 0 << qint64(0) << false;
    QTest::newRow("compressed (ADPCM)") << with(20, QByteArray("\x02\x00", 2)) << false << 0 << qint64(0) << false;
    QTest::newRow("frame size that does not fit")
        << with(32, QByteArray("\x03\x00", 2)) << false << 0 << qint64(0) << false;
    QTest::newRow("no channels") << with(22, QByteArray("\x00\x00", 2)) << false << 0 << qint64(0) << false;
}

void TstAudio::wavHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, parsed);
    const std::optional<WavHeader> header = WavHeader::parse(bytes);
    QCOMPARE(header.has_value(), parsed);
    if (!header)
        return;
    QTEST(header->rate, "rate");
    QTEST(header->frames, "frames");
    QTEST(header->isEffect(), "effect");
}

void TstAudio::tunePlaysUntilStopped()
{
    DiskTunes disk;
    if (disk.player.soundFont().isEmpty())
        QSKIP("no General MIDI soundfont installed");
    SdlMediaPlayer& player = disk.player;
    const DiskOutput& out = disk.out;
    const QString tune = files_.write("held.mid", AudioBytes::heldNote(8000));

    player.setFileName(tune);
    QCOMPARE(player.fileName(), tune);
    player.play();
    // The tune opens on a worker thread; until then the player is neither stopped nor playing.
    QCOMPARE(player.playState(), int(MediaPlayer::Opening));
    QTRY_COMPARE_WITH_TIMEOUT(player.playState(), int(MediaPlayer::Playing), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(AudioBytes::countLoud(out.samplesFrom(0), loud) > 4410, 10000);

    player.stop();
    QCOMPARE(player.playState(), int(MediaPlayer::Stopped));
    // A buffer or two may still have been mixed when Stop came; after that, silence.
    const qint64 from = out.size() + 4 * AudioEngine::bufferFrames * 4;
    QTRY_VERIFY_WITH_TIMEOUT(out.size() > from + bytesPerSecond / 2, 10000);
    QCOMPARE(AudioBytes::countLoud(out.samplesFrom(from), 1), 0);

    // A new file name stops the tune too; Play opens the new file.
    player.play();
    QCOMPARE(player.playState(), int(MediaPlayer::Playing)); // already open: it starts at once
    player.setFileName(files_.path("missing.mid"));
    QCOMPARE(player.playState(), int(MediaPlayer::Stopped));
    player.play();
    QCOMPARE(player.playState(), int(MediaPlayer::Stopped));
}

// Stop, or another file, while a tune is still opening: it never starts.
void TstAudio::openingTuneCanBeCalledOff()
{
    DiskTunes disk;
    if (disk.player.soundFont().isEmpty())
        QSKIP("no General MIDI soundfont installed");
    SdlMediaPlayer& player = disk.player;
    player.setFileName(files_.write("called-off.mid", AudioBytes::heldNote(8000)));
    player.play();
    player.stop();
    QCOMPARE(player.playState(), int(MediaPlayer::Stopped));
    QTRY_VERIFY_WITH_TIMEOUT(!player.isOpening(), 10000);
    QCOMPARE(player.playState(), int(MediaPlayer::Stopped));

    player.setFileName(files_.write("other.mid", AudioBytes::heldNote(8000)));
    player.play();
    QVERIFY(player.isOpening());
    player.setFileName(files_.path("missing.mid"));
    QVERIFY(!player.isOpening());
    QCOMPARE(player.playState(), int(MediaPlayer::Stopped));
    // Half a second of output later, still nothing has sounded.
    const qint64 from = disk.out.size();
    QTRY_VERIFY_WITH_TIMEOUT(disk.out.size() > from + bytesPerSecond / 2, 10000);
    QCOMPARE(player.playState(), int(MediaPlayer::Stopped));
    QCOMPARE(AudioBytes::countLoud(disk.out.samplesFrom(0), loud), 0);
}

// Music off: the tune stays loaded for the silence (on again at once), then goes with the
// device; on again, it is opened anew and sounds.
void TstAudio::musicOffLetsTheSynthesiserGo()
{
    DiskTunes disk;
    if (disk.player.soundFont().isEmpty())
        QSKIP("no General MIDI soundfont installed");
    SdlMediaPlayer& player = disk.player;
    AudioEngine& engine = disk.engine;
    player.setFileName(files_.write("held.mid", AudioBytes::heldNote(8000)));
    player.play();
    QTRY_COMPARE_WITH_TIMEOUT(player.playState(), int(MediaPlayer::Playing), 10000);
    QCOMPARE(engine.holders(), 1);
    engine.tmrStilte_Timer();
    QVERIFY(engine.isOpen()); // a playing tune keeps the device

    player.stop();
    QCOMPARE(engine.holders(), 0);
    QVERIFY(player.isLoaded());
    player.play();
    QCOMPARE(player.playState(), int(MediaPlayer::Playing));
    player.stop();

    engine.tmrStilte_Timer();
    QVERIFY(!engine.isOpen());
    QVERIFY(!player.isLoaded());
    QCOMPARE(audioThreads(), 0);

    player.play();
    QCOMPARE(player.playState(), int(MediaPlayer::Opening));
    QVERIFY(engine.isOpen());
    QTRY_COMPARE_WITH_TIMEOUT(player.playState(), int(MediaPlayer::Playing), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(AudioBytes::countLoud(disk.out.samplesFrom(0), loud) > 4410, 10000);
}

// A tune that has played its times lets the device go by itself, without anyone looking.
void TstAudio::tuneThatEndsLetsTheDeviceGo()
{
    DiskTunes disk;
    if (disk.player.soundFont().isEmpty())
        QSKIP("no General MIDI soundfont installed");
    disk.player.setFileName(files_.write("stroke.mid", AudioBytes::stroke(700)));
    disk.player.setPlayCount(1);
    disk.player.play();
    QTRY_COMPARE_WITH_TIMEOUT(disk.player.playState(), int(MediaPlayer::Playing), 10000);
    QCOMPARE(disk.engine.holders(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(disk.engine.holders(), 0, 10000);
    QCOMPARE(disk.player.playState(), int(MediaPlayer::Stopped));
    QVERIFY(disk.engine.tmrStilte()->isActive());
}

// Thousands of notes at one moment keep the synthesiser busy and make it complain for every one
// of them. The sound effects, stopping, starting and taking everything down go on regardless, and
// stderr gets a few lines at most.
void TstAudio::denseTuneHoldsNothing()
{
    StderrCatcher caught;
    {
        const MediaTestKit::Watchdog watchdog(30);
        DiskTunes disk;
        if (disk.player.soundFont().isEmpty())
            QSKIP("no General MIDI soundfont installed");
        SdlMediaPlayer& player = disk.player;
        SdlSoundPlayer sound(disk.engine);
        player.setFileName(files_.write("dense.mid", AudioBytes::denseChord(20000)));
        player.play();
        QTRY_COMPARE_WITH_TIMEOUT(player.playState(), int(MediaPlayer::Playing), 10000);
        for (int i = 0; i < 3; ++i) {
            sound.playSync(AudioBytes::wavTone(50));
            player.stop();
            QCOMPARE(player.playState(), int(MediaPlayer::Stopped));
            player.play();
            QCOMPARE(player.playState(), int(MediaPlayer::Playing));
        }
        // Enough output for the chord to have come round again.
        const qint64 from = disk.out.size();
        QTRY_VERIFY_WITH_TIMEOUT(disk.out.size() > from + 2 * bytesPerSecond, 10000);
    }
    const QByteArray said = caught.text();
    QVERIFY2(said.count('\n') <= 5, said.left(500).constData());
}

void TstAudio::unloadingTheHostSilencesTheTune_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("destroy");
    QTest::newRow("still opening, unloaded") << false << false;
    QTest::newRow("still opening, destroyed") << false << true;
    QTest::newRow("playing, unloaded") << true << false;
}

// The close button unloads the host before the farewell: no tune may sound after that, also
// not the start tune that was still being opened.
void TstAudio::unloadingTheHostSilencesTheTune()
{
    QFETCH(bool, playing);
    QFETCH(bool, destroy);
    DiskTunes disk;
    if (disk.player.soundFont().isEmpty())
        QSKIP("no General MIDI soundfont installed");
    QVERIFY(QDir(files_.folder()).mkpath(QStringLiteral("Geluid")));
    files_.write(QStringLiteral("Geluid/cooleys.mid"), AudioBytes::heldNote(8000));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(files_.folder()));
    SequenceRandom random;
    auto host = std::make_unique<frmMuziek>(disk.player, random);
    QVERIFY(QDir::setCurrent(before));

    qint64 from = 0;
    if (playing) {
        QTRY_COMPARE_WITH_TIMEOUT(disk.player.playState(), int(MediaPlayer::Playing), 10000);
        // A buffer or two may still have been mixed when the host went.
        from = disk.out.size() + 4 * AudioEngine::bufferFrames * 4;
    } else {
        QCOMPARE(disk.player.playState(), int(MediaPlayer::Opening));
    }
    if (destroy)
        host.reset();
    else
        host->unload();
    QCOMPARE(disk.player.playState(), int(MediaPlayer::Stopped));
    QTRY_VERIFY_WITH_TIMEOUT(!disk.player.isOpening(), 10000);
    const qint64 end = qMax(from, disk.out.size()) + bytesPerSecond / 2;
    QTRY_VERIFY_WITH_TIMEOUT(disk.out.size() > end, 10000);
    QCOMPARE(disk.player.playState(), int(MediaPlayer::Stopped));
    QCOMPARE(AudioBytes::countLoud(disk.out.samplesFrom(from), 1), 0);
}

void TstAudio::playCountPlaysTheTuneSoManyTimes_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("once") << 1;
    QTest::newRow("three times") << 3;
}

void TstAudio::playCountPlaysTheTuneSoManyTimes()
{
    QFETCH(int, count);
    DiskTunes disk;
    if (disk.player.soundFont().isEmpty())
        QSKIP("no General MIDI soundfont installed");
    SdlMediaPlayer& player = disk.player;
    const DiskOutput& out = disk.out;
    const QString tune = files_.write("stroke.mid", AudioBytes::stroke(700));

    player.setFileName(tune);
    player.setPlayCount(count);
    player.play();
    QTRY_COMPARE_WITH_TIMEOUT(player.playState(), int(MediaPlayer::Playing), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(player.playState(), int(MediaPlayer::Stopped), 15000);
    // One stroke per play, each followed by quiet.
    QCOMPARE(AudioBytes::bursts(out.samplesFrom(0), loud, 44100 * 2 / 5), count);
}

void TstAudio::silentTunes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("node"); // what lies at the path instead of a file with the bytes
    QTest::newRow("missing tune") << "missing.mid" << QByteArray() << "nothing";
    QTest::newRow("not a MIDI file") << "text.mid" << QByteArray("MThd is where this text starts") << "file";
    QByteArray cut = AudioBytes::heldNote(1000);
    QTest::newRow("track cut short") << "cut.mid" << cut.left(cut.size() - 3) << "file";
    // Opening a FIFO for reading waits for a writer: the click must not hang on it.
    QTest::newRow("FIFO in place of the tune") << "fifo.mid" << QByteArray() << "fifo";
    QTest::newRow("folder in place of the tune") << "folder.mid" << QByteArray() << "folder";
}

void TstAudio::silentTunes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, node);
    const QString tune = files_.path(name);
    if (node == "file")
        QVERIFY(MediaTestKit::writeFile(tune, bytes));
    else if (node == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(tune).constData(), 0600), 0);
    else if (node == "folder")
        QVERIFY(QDir(files_.folder()).mkdir(name));
    AudioEngine engine;
    SdlMediaPlayer player(engine);
    player.setFileName(tune);
    player.play();
    QCOMPARE(player.playState(), int(MediaPlayer::Stopped));
}

void TstAudio::missingSoundFont()
{
    const QString notAFont = files_.write("font.sf2", "RIFF....WAVE");
    const QString fifo = files_.path("fifo.sf2");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString tune = files_.write("held.mid", AudioBytes::heldNote(1000));
    AudioEngine engine;
    SdlMediaPlayer player(engine, {files_.path("none.sf2"), fifo, notAFont});
    QCOMPARE(player.soundFont(), QString());
    player.setFileName(tune);
    player.play();
    QCOMPARE(player.playState(), int(MediaPlayer::Stopped));
}

void TstAudio::noDevice()
{
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    AudioEngine engine;
    QVERIFY(!engine.available());
    SdlSoundPlayer sound(engine);
    QElapsedTimer clock;
    clock.start();
    sound.playSync(AudioBytes::wavTone(1000));
    QVERIFY(clock.elapsed() < 500);

    const QString tune = files_.write("held.mid", AudioBytes::heldNote(1000));
    SdlMediaPlayer player(engine);
    player.setFileName(tune);
    player.play();
    QCOMPARE(player.playState(), int(MediaPlayer::Stopped));
}

void TstAudio::isMidi_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("midi");
    const QByteArray good = AudioBytes::heldNote(500);
    const auto with = [&good](int at, const QByteArray& part) {
        return QByteArray(good).replace(at, part.size(), part);
    };

    QTest::newRow("tune") << good << true;
    QTest::newRow("a few stray bytes behind it") << good + "\0\0\0" << true;
    QTest::newRow("an unknown chunk too") << good + QByteArray("XFIH\x00\x00\x00\x02hi", 10) << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("header only") << good.left(14) << false;
    QTest::newRow("wrong magic") << with(0, "MThD") << false;
    QTest::newRow("header length 7") << with(4, QByteArray("\x00\x00\x00\x07", 4)) << false;
    QTest::newRow("format 3") << with(8, QByteArray("\x00\x03", 2)) << false;
    QTest::newRow("no tracks declared") << with(10, QByteArray("\x00\x00", 2)) << false;
    QTest::newRow("more tracks declared than present") << with(10, QByteArray("\x00\x02", 2)) << false;
    QTest::newRow("division 0") << with(12, QByteArray("\x00\x00", 2)) << false;
    QTest::newRow("track longer than the file") << with(18, QByteArray("\x7F\xFF\xFF\xFF", 4)) << false;
    QTest::newRow("no MTrk chunk") << with(14, "MTRK") << false;
}

void TstAudio::isMidi()
{
    QFETCH(QByteArray, bytes);
    QTEST(SdlMediaPlayer::isMidi(bytes), "midi");
}

QTEST_GUILESS_MAIN(TstAudio)
#include "tst_audio.moc"
