// The sound module as the program loads it: the real module sounds; without it (missing, no
// library, another version, laid where other users can change it, or only in a folder found
// relative to the program file) one line says the sound is off and the players stay silent.
#include "../media/AudioBytes.h"
#include "DeferredAudio.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

#include <sys/stat.h>

namespace {
// What SDL plays goes into a file, so that a test hears whether anything sounded.
struct DiskOutput {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("out.raw"));
    DiskOutput()
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(path));
    }
    ~DiskOutput() { qputenv("SDL_AUDIODRIVER", "dummy"); }
    int loudSamples() const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return AudioBytes::countLoud(AudioBytes::samples(file.readAll()), 1000);
    }
};

QString moduleFolder()
{
    return QFileInfo(QStringLiteral(REKENUIL_GELUID_MODULE_PATH)).absolutePath();
}

QStringList lines(const std::ostringstream& err)
{
    return QString::fromStdString(err.str()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool hasSoundFont()
{
    for (const char* font : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"})
        if (QFileInfo::exists(QLatin1String(font)))
            return true;
    return false;
}
} // namespace

class TstDeferredAudio : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theModuleSounds()
    {
        DiskOutput out;
        QTemporaryDir empty;
        QTemporaryDir tunes;
        const QString tune = tunes.filePath(QStringLiteral("toon.mid"));
        QFile file(tune);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(AudioBytes::heldNote(3000));
        file.close();

        std::ostringstream err;
        // A folder without the module is passed over for the next one.
        DeferredAudio audio({empty.path(), moduleFolder()}, err);
        audio.warmUp();
        audio.playSync(AudioBytes::wavTone(300));
        QVERIFY2(out.loudSamples() > 1000, "the sound effect did not sound");

        audio.setFileName(tune);
        audio.setPlayCount(2);
        QCOMPARE(audio.fileName(), tune);
        QCOMPARE(audio.playCount(), 2);
        if (!hasSoundFont())
            QSKIP("no General MIDI soundfont installed");
        audio.play();
        QTRY_COMPARE_WITH_TIMEOUT(audio.playState(), int(MediaPlayer::Playing), 20000);
        audio.stop();
        QCOMPARE(audio.playState(), int(MediaPlayer::Stopped));
        QCOMPARE(QString::fromStdString(err.str()), QString());
    }

    void silentWithoutTheModule_data()
    {
        QTest::addColumn<QString>("inPlace"); // what lies where the module is looked for first
        QTest::addColumn<QString>("said");

        QTest::newRow("missing") << QString() << "rekenuil-geluid.so is niet gevonden in ";
        QTest::newRow("not a library") << "text"
                                       << "/rekenuil-geluid.so laadt niet (";
        QTest::newRow("another version") << "stale"
                                         << "/rekenuil-geluid.so hoort bij een andere versie";
        // Opening a FIFO would wait for a writer for ever.
        QTest::newRow("a FIFO") << "fifo"
                                << "/rekenuil-geluid.so is geen bestand";
        // The real module, where another user could have laid it or could change it.
        QTest::newRow("world-writable folder") << "open folder"
                                               << " wordt niet geladen: de map is door iedereen te veranderen";
        QTest::newRow("world-writable file") << "open file"
                                             << " wordt niet geladen: het bestand is door iedereen te veranderen";
        QTest::newRow("link into a world-writable folder")
            << "link"
            << " wordt niet geladen: de map is door iedereen te veranderen";
        // A portable copy unpacked in a shared folder: bin/ holds no module, and what someone laid in
        // ../lib/rekenuil beside it is not looked for.
        QTest::newRow("planted ../lib/rekenuil") << "planted"
                                                 << "rekenuil-geluid.so is niet gevonden in ";
    }

    void silentWithoutTheModule()
    {
        QFETCH(QString, inPlace);
        QFETCH(QString, said);
        DiskOutput out;
        QTemporaryDir first;
        const QString module = first.filePath(QString::fromUtf8(DeferredAudio::moduleName));
        if (inPlace == QLatin1String("text")) {
            QFile file(module);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("geen bibliotheek\n");
        } else if (inPlace == QLatin1String("stale")) {
            QVERIFY(QFile::copy(QStringLiteral(REKENUIL_OUDE_MODULE), module));
        } else if (inPlace == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(module).constData(), 0600), 0);
        } else if (inPlace.startsWith(QLatin1String("open"))) {
            QVERIFY(QFile::copy(QStringLiteral(REKENUIL_GELUID_MODULE_PATH), module));
            const bool folder = inPlace == QLatin1String("open folder");
            QCOMPARE(::chmod(QFile::encodeName(folder ? first.path() : module).constData(), 0777), 0);
        } else if (inPlace == QLatin1String("link")) {
            QVERIFY(QDir(first.path()).mkdir(QStringLiteral("open")));
            const QString target = first.filePath(QStringLiteral("open/module.so"));
            QVERIFY(QFile::copy(QStringLiteral(REKENUIL_GELUID_MODULE_PATH), target));
            QCOMPARE(::chmod(QFile::encodeName(first.filePath(QStringLiteral("open"))).constData(), 0777), 0);
            QVERIFY(QFile::link(target, module));
        }
        // When the first folder holds something in the module's place, that is the module: the
        // real one behind it is not taken instead.
        QStringList folders = inPlace.isEmpty() ? QStringList{first.path(), first.filePath(QStringLiteral("nergens"))}
                                                : QStringList{first.path(), moduleFolder()};
        if (inPlace == QLatin1String("planted")) {
            const QString bin = first.filePath(QStringLiteral("bin"));
            QVERIFY(QDir(first.path()).mkpath(QStringLiteral("bin")) &&
                    QDir(first.path()).mkpath(QStringLiteral("lib/rekenuil")));
            QVERIFY(QFile::copy(QStringLiteral(REKENUIL_GELUID_MODULE_PATH),
                                first.filePath(QStringLiteral("lib/rekenuil/")) +
                                    QString::fromUtf8(DeferredAudio::moduleName)));
            // Only the install's absolute folder may lie outside the program's own folder; it is the
            // folders inside the unpacked copy that matter here.
            folders.clear();
            for (const QString& folder : ProgramFolder::moduleFolders(bin)) {
                QVERIFY2(QDir::isAbsolutePath(folder), qPrintable(folder));
                if (QDir::cleanPath(folder).startsWith(first.path() + QLatin1Char('/')))
                    folders << folder;
            }
            QCOMPARE(folders, QStringList{bin});
        }

        std::ostringstream err;
        {
            DeferredAudio audio(folders, err);
            audio.warmUp();
            audio.prepare();
            audio.playSync(AudioBytes::wavTone(300));
            audio.setFileName(QStringLiteral("toon.mid"));
            audio.setPlayCount(3);
            audio.play();
            QCOMPARE(audio.playState(), int(MediaPlayer::Stopped));
            QCOMPARE(audio.fileName(), QStringLiteral("toon.mid"));
            QCOMPARE(audio.playCount(), 3);
            audio.stop();
            QCOMPARE(audio.playState(), int(MediaPlayer::Stopped));
        }
        QCOMPARE(out.loudSamples(), 0);
        const QStringList told = lines(err);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].startsWith(QStringLiteral("rekenuil: het geluid staat uit: ")), qPrintable(told[0]));
        QVERIFY2(told[0].contains(said), qPrintable(told[0]));
    }
};

QTEST_GUILESS_MAIN(TstDeferredAudio)
#include "tst_deferredaudio.moc"
