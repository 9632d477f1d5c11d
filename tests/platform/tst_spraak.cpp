// Reading aloud for real: a speech-dispatcher of the test's own, with espeak-ng's Dutch voice, its
// sound going into a file through ALSA's file plugin. What the game says there is sound, not silence;
// with the service gone, the game hears why it cannot read aloud. Under CI a missing tool fails.
#include "QtSpraak.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

namespace {
bool nodig()
{
    return !qEnvironmentVariableIsEmpty("CI");
}

void schrijf(const QString& pad, const QByteArray& tekst)
{
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(tekst);
}

// The loudest sample of raw 16-bit little-endian sound.
int luidste(const QByteArray& geluid)
{
    int hoogste = 0;
    for (qsizetype i = 0; i + 1 < geluid.size(); i += 2) {
        const auto s = qint16(quint16(quint8(geluid[i])) | quint16(quint8(geluid[i + 1])) << 8);
        hoogste = std::max(hoogste, std::abs(int(s)));
    }
    return hoogste;
}
} // namespace

class TstSpraak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void nederlandsHoorbaar();
    void zonderDienst();

private:
    QTemporaryDir map_;
    QProcess dienst_;
    QString socket_, geluid_;
};

void TstSpraak::initTestCase()
{
    const QString programma = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
    const bool module = QFile::exists(QStringLiteral("/usr/lib/speech-dispatcher-modules/sd_espeak-ng"));
    if (programma.isEmpty() || !module) {
        const char* wat = "speech-dispatcher with espeak-ng (speech-dispatcher-espeak-ng) is not installed";
        if (nodig())
            QFAIL(wat);
        QSKIP(wat);
    }
    QVERIFY(map_.isValid());
    const QDir d(map_.path());
    QVERIFY(d.mkpath(QStringLiteral("conf/modules")) && d.mkpath(QStringLiteral("home")) &&
            d.mkpath(QStringLiteral("run")));
    socket_ = d.filePath(QStringLiteral("speechd.sock"));
    geluid_ = d.filePath(QStringLiteral("geluid.raw"));
    schrijf(d.filePath(QStringLiteral("conf/speechd.conf")),
            "AudioOutputMethod \"alsa\"\nDefaultModule espeak-ng\nDefaultLanguage \"nl\"\n"
            "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n");
    schrijf(d.filePath(QStringLiteral("conf/modules/espeak-ng.conf")), "");
    // The service's sound goes to a file, through ALSA's own file plugin: no sound card is needed.
    schrijf(d.filePath(QStringLiteral("home/.asoundrc")),
            QStringLiteral("pcm.!default { type file slave.pcm \"null\" file \"%1\" format \"raw\" }\n")
                .arg(geluid_)
                .toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), d.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), d.filePath(QStringLiteral("run")));
    dienst_.setProcessEnvironment(env);
    dienst_.setStandardOutputFile(d.filePath(QStringLiteral("speechd.out")));
    dienst_.setStandardErrorFile(d.filePath(QStringLiteral("speechd.err")));
    dienst_.start(programma,
                  {QStringLiteral("--run-single"), QStringLiteral("--config-dir"), d.filePath("conf"),
                   QStringLiteral("--socket-path"), socket_, QStringLiteral("--timeout"), QStringLiteral("60"),
                   QStringLiteral("--log-dir"), d.path(), QStringLiteral("--log-level"), QStringLiteral("1")});
    QVERIFY(dienst_.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket_), 10000);
    qputenv("SPEECHD_ADDRESS", QStringLiteral("unix_socket:%1").arg(socket_).toUtf8());
}

void TstSpraak::cleanupTestCase()
{
    if (dienst_.state() != QProcess::NotRunning) {
        ::kill(pid_t(dienst_.processId()), SIGTERM);
        if (!dienst_.waitForFinished(5000))
            dienst_.kill();
        dienst_.waitForFinished(2000);
    }
}

void TstSpraak::nederlandsHoorbaar()
{
    QElapsedTimer t;
    t.start();
    QtSpraak spraak;
    // Said before the service is reached, and so said as soon as it is; the call returns at once.
    spraak.zeg(QStringLiteral("Eerst klik je op een vraagteken."));
    QVERIFY(!spraak.waaromNiet().isEmpty());
    bool klaar = false;
    spraak.bereidVoor([&klaar] { klaar = true; });
    QTRY_VERIFY_WITH_TIMEOUT(klaar, 120000);
    qDebug() << "reached after" << t.elapsed() << "ms";
    QCOMPARE(spraak.waaromNiet(), QString());
    // A good second of speech at the service's rate: clearly more than a click of silence.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(geluid_).size() > 20000, 20000);
    qDebug() << "sound after" << t.elapsed() << "ms";
    QFile f(geluid_);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const int hoogste = luidste(f.readAll());
    QVERIFY2(hoogste > 1000, qPrintable(QStringLiteral("loudest sample %1").arg(hoogste)));
}

void TstSpraak::zonderDienst()
{
    const QByteArray was = qgetenv("SPEECHD_ADDRESS");
    // No service listens there, and none may be started for it.
    qputenv("SPEECHD_ADDRESS", QStringLiteral("unix_socket:%1/geen.sock").arg(map_.path()).toUtf8());
    qputenv("SPEECHD_CMD", "/bin/false");
    QtSpraak spraak;
    bool klaar = false;
    spraak.bereidVoor([&klaar] { klaar = true; });
    QTRY_VERIFY_WITH_TIMEOUT(klaar, 120000);
    const QString waarom = spraak.waaromNiet();
    QVERIFY2(waarom.startsWith(QLatin1String("Voorlezen kan niet")), qPrintable(waarom));
    spraak.zeg(QStringLiteral("Niemand hoort dit."));
    qputenv("SPEECHD_ADDRESS", was);
}

QTEST_MAIN(TstSpraak)
#include "tst_spraak.moc"
