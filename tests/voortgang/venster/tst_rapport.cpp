/*
 * Runs the two page writers, one for a single child and one for the class, and then the built
 * program against targets that must be refused or replaced. The set-up seeds one store and reads
 * from it the overview and the class list that the later tests hand to the writers. Each test
 * takes its rows from the _data function beside it and works in a fresh temporary folder, so no
 * row meets another's files. The direct calls use a fixed date, the program test today's.
 */
#include "OpslagKit.h"
#include "Rapport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// The printed pages are written as the CSV export is: whole or not at all, to a regular file of their
// own, for this user alone; what cannot be written is refused with the export's own line, in the view
// and by the program with a status that says so.
class TstRapport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void geweigerd_data();
    void geweigerd();
    void alleenVoorDezeGebruiker_data();
    void alleenVoorDezeGebruiker();
    void programma_data();
    void programma();

private:
    QTemporaryDir map_;
    QString opslag_;
    Overzicht anna_;
    Lezer::Lijst klas_;
    const QDate vandaag_{2024, 4, 15};
};

namespace {
// A file that cannot be opened gives a marker text, so a comparison fails legibly instead of
// taking it for an empty file.
QByteArray inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(niet te lezen)");
}

// Replaces what was there; the file is closed on return, so the bytes are out before the caller
// goes on. A failed check returns from this helper only, not from the test.
void schrijf(const QString& pad, const QByteArray& bytes)
{
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

void TstRapport::initTestCase()
{
    opslag_ = map_.filePath(QStringLiteral("voortgang.sqlite"));
    OpslagKit::zaai(opslag_, vandaag_);
    anna_ = EigenLezer(opslag_).kind(QStringLiteral("ANNA"), Tijdvakken::Periode::DertigDagen, vandaag_);
    QVERIFY(anna_.gelezen && anna_.antwoorden > 0);
    Opslag opslag(opslag_);
    QCOMPARE(opslag.open(Opslag::Modus::Lezen), Opslag::Staat::Ok);
    klas_.metCijfers = true;
    klas_.kinderen = Overzicht::klas(opslag.db(), Tijdvakken::Periode::DertigDagen, vandaag_);
    QCOMPARE(klas_.kinderen.size(), 2);
}

void TstRapport::geweigerd_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("melding"); // after "<file> kan niet geschreven worden: ", as the export says it
    QTest::newRow("symbolische koppeling") << "link"
                                           << "het is een symbolische koppeling";
    QTest::newRow("FIFO") << "fifo"
                          << "het is geen gewoon bestand";
    // A character device that opens normally and fails only on writing, so the expected words must
    // come from a look at the file's type.
    QTest::newRow("/dev/full") << "/dev/full"
                               << "het is geen gewoon bestand";
    QTest::newRow("map") << "map"
                         << "het is geen gewoon bestand";
    QTest::newRow("alleen-lezen map") << "alleen-lezen map"
                                      << "de map is alleen-lezen";
    // Made unchangeable by the kernel (chattr +i), which holds for root too.
    QTest::newRow("onveranderlijke map") << "onveranderlijke map"
                                         << "de map is alleen-lezen";
    QTest::newRow("alleen-lezen bestand") << "alleen-lezen bestand"
                                          << "het bestand is alleen-lezen";
    QTest::newRow("geen map") << "geen map"
                              << "de map bestaat niet";
    QTest::newRow("schijf vol") << "schijf vol"
                                << "de schijf is vol";
    // A null string, not an empty one: geweigerd() tests isNull() to expect the sentence about a
    // missing name.
    QTest::newRow("lege naam") << "lege naam" << QString();
}

// Refused, and whatever stood there stays as it was, with nothing left beside it.
void TstRapport::geweigerd()
{
    QFETCH(QString, soort);
    QFETCH(QString, melding);
    QTemporaryDir map;
    QDir uit(map.filePath(QStringLiteral("uit")));
    QVERIFY(uit.mkpath(QStringLiteral(".")));
    // The target unless a row picks another, so the read-only and full-disk rows try to replace an
    // existing file whose content can be checked afterwards.
    const QString oud = uit.filePath(QStringLiteral("anna.pdf"));
    schrijf(oud, "oud");
    QString pdf = oud;
    if (soort == QLatin1String("link")) {
        pdf = uit.filePath(QStringLiteral("koppeling.pdf"));
        QVERIFY(QFile::link(oud, pdf));
    } else if (soort == QLatin1String("fifo")) {
        pdf = uit.filePath(QStringLiteral("fifo.pdf"));
        // Nobody reads the other end, so a plain blocking open for writing would hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(pdf).constData(), 0600), 0);
    } else if (soort == QLatin1String("/dev/full")) {
        pdf = soort;
    } else if (soort == QLatin1String("map")) {
        pdf = uit.path();
    } else if (soort == QLatin1String("alleen-lezen map")) {
        // Mode bits only: root may write there all the same, which is why the writer reads them.
        QVERIFY(QFile::setPermissions(uit.path(), QFile::ReadOwner | QFile::ExeOwner));
    } else if (soort == QLatin1String("onveranderlijke map")) {
        if (::geteuid() != 0)
            QSKIP(
                "only root makes a folder unchangeable; as a user the read-only folder above is refused by the kernel");
        QCOMPARE(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), uit.path()}), 0);
    } else if (soort == QLatin1String("alleen-lezen bestand")) {
        // The folder stays writable, so the kernel would allow a rename over this file; the
        // refusal has to come from the file's own mode.
        QVERIFY(QFile::setPermissions(oud, QFile::ReadOwner));
    } else if (soort == QLatin1String("geen map")) {
        pdf = map.filePath(QStringLiteral("weg/anna.pdf"));
    } else if (soort == QLatin1String("lege naam")) {
        pdf.clear();
    }

    rlimit voor{};
    getrlimit(RLIMIT_FSIZE, &voor);
    if (soort == QLatin1String("schijf vol")) {
        // The disk fills up halfway through the page: the kernel refuses what goes past 4 kB.
        std::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process. Only the soft limit drops; the hard one is kept, so the old value can be put
        // back without privileges.
        rlimit vol = voor;
        vol.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &vol), 0);
    }
    const QList<CsvExport::Uitkomst> uitkomsten{Rapport::schrijf(anna_, pdf, vandaag_),
                                                Rapport::schrijfKlas(klas_, pdf, vandaag_)};
    // Limit and folder are restored before the results are checked: a failing check returns at
    // once, and would leave later rows under the limit and a folder that cannot be cleared away.
    setrlimit(RLIMIT_FSIZE, &voor);
    // The result is not looked at: on the unchangeable folder this call fails, but that row never
    // altered the mode.
    QFile::setPermissions(uit.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (soort == QLatin1String("onveranderlijke map"))
        QCOMPARE(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), uit.path()}), 0);

    for (const CsvExport::Uitkomst& u : uitkomsten) {
        QVERIFY(!u.gelukt);
        QCOMPARE(u.melding, melding.isNull() ? QStringLiteral("geen bestandsnaam gegeven; er is niets bewaard")
                                             : pdf + QStringLiteral(" kan niet geschreven worden: ") + melding);
        // The export says it in the same words.
        QCOMPARE(u.melding, CsvExport::nietTeBewaren(pdf).isEmpty() ? u.melding : CsvExport::nietTeBewaren(pdf));
    }
    QCOMPARE(inhoud(oud), QByteArray("oud"));
    // Hidden entries count too, so a temporary file with a leading dot would show up. Removing a
    // name that is not listed does nothing, which lets the same lines serve each row.
    QStringList naast = uit.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    naast.removeAll(QStringLiteral("koppeling.pdf"));
    naast.removeAll(QStringLiteral("fifo.pdf"));
    QCOMPARE(naast, QStringList{QStringLiteral("anna.pdf")});
}

void TstRapport::alleenVoorDezeGebruiker_data()
{
    QTest::addColumn<int>("oud"); // the mode of the file that was there; -1: none
    QTest::addColumn<int>("umask");
    QTest::newRow("nieuw, umask 022") << -1 << 022;
    QTest::newRow("nieuw, umask 000") << -1 << 0;
    QTest::newRow("vervangt 0644") << 0644 << 022;
    QTest::newRow("vervangt 0666 onder umask 000") << 0666 << 0;
}

// A child's page is read by this user alone, whatever the umask or the file before, and it is whole.
void TstRapport::alleenVoorDezeGebruiker()
{
    QFETCH(int, oud);
    QFETCH(int, umask);
    QTemporaryDir map;
    for (const bool klas : {false, true}) {
        const QString pdf = map.filePath(klas ? QStringLiteral("klas.pdf") : QStringLiteral("anna.pdf"));
        // The mode is set with chmod after the file is made, because a mode given at creation
        // would be cut down by the umask.
        if (oud >= 0) {
            schrijf(pdf, "oud");
            QCOMPARE(::chmod(QFile::encodeName(pdf).constData(), mode_t(oud)), 0);
        }
        // The umask belongs to the whole process, so it is put back before the first check can
        // return. The fetched local hides the function's name, hence the leading colons.
        const mode_t was = ::umask(mode_t(umask));
        const CsvExport::Uitkomst u =
            klas ? Rapport::schrijfKlas(klas_, pdf, vandaag_) : Rapport::schrijf(anna_, pdf, vandaag_);
        ::umask(was);
        QVERIFY2(u.gelukt, qPrintable(u.melding));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(pdf).constData(), &st), 0);
        // The mask drops the file type and keeps the permission and special bits: 0100600 becomes
        // 0600, while a replaced file that kept 0644 would fail.
        QCOMPARE(int(st.st_mode & 07777), 0600);
        const QByteArray bytes = inhoud(pdf);
        QVERIFY(bytes.startsWith("%PDF-"));
        // The end mark is missing from a page cut short; trimming allows for a line end after it.
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    }
    // One page for the child and one for the class; a leftover temporary file would make three.
    QCOMPARE(QDir(map.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

void TstRapport::programma_data()
{
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("melding");
    QTest::newRow("FIFO") << "fifo"
                          << "het is geen gewoon bestand";
    QTest::newRow("symbolische koppeling") << "link"
                                           << "het is een symbolische koppeling";
    QTest::newRow("/dev/full") << "/dev/full"
                               << "het is geen gewoon bestand";
    QTest::newRow("alleen-lezen map") << "alleen-lezen map"
                                      << "de map is alleen-lezen";
}

// rekenuil --rapport: one line and status 1 where the page cannot go, and no wait on a FIFO.
void TstRapport::programma()
{
    QFETCH(QString, soort);
    QFETCH(QString, melding);
    QTemporaryDir thuis;
    QVERIFY(QDir(thuis.path()).mkpath(QStringLiteral("rekenuil")));
    // The program is given no date, so its store is seeded up to the real one.
    OpslagKit::zaai(thuis.filePath(QStringLiteral("rekenuil/voortgang.sqlite")), QDate::currentDate());
    QDir uit(thuis.filePath(QStringLiteral("uit")));
    QVERIFY(uit.mkpath(QStringLiteral(".")));
    const QString doel = uit.filePath(QStringLiteral("doel.pdf"));
    schrijf(doel, "oud");
    QString pdf = uit.filePath(QStringLiteral("anna.pdf"));
    if (soort == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(pdf).constData(), 0600), 0);
    else if (soort == QLatin1String("link"))
        QVERIFY(QFile::link(doel, pdf));
    else if (soort == QLatin1String("/dev/full"))
        pdf = soort;
    else if (soort == QLatin1String("alleen-lezen map"))
        QVERIFY(QFile::setPermissions(uit.path(), QFile::ReadOwner | QFile::ExeOwner));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), thuis.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), thuis.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), thuis.path());
    p.setProcessEnvironment(env);
    // A copy of the program alone: it keeps its record under XDG_DATA_HOME, not in the build folder.
    const QString programma = thuis.filePath(QStringLiteral("bin/rekenuil"));
    QVERIFY(QDir(thuis.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QFile::copy(QStringLiteral(REKENUIL_PROGRAM), programma));
    p.start(programma, {QStringLiteral("--rapport"), QStringLiteral("anna"), pdf});
    // A program stuck on opening the FIFO never ends by itself; the time limit turns that into a
    // failure.
    QVERIFY(p.waitForFinished(60000));
    QFile::setPermissions(uit.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Checked first, since the exit code means nothing after a crash.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QString fout = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(
        fout.contains(QStringLiteral("rekenuil: ") + pdf + QStringLiteral(" kan niet geschreven worden: ") + melding),
        qPrintable(fout));
    QCOMPARE(inhoud(doel), QByteArray("oud"));
    // isFile() follows links, so in the link row it is true for doel.pdf and the second half must
    // hold: the link was not replaced by a page. In the other rows no regular file may stand at
    // the target.
    QVERIFY(!QFileInfo(pdf).isFile() || QFileInfo(pdf).isSymLink());
}

QTEST_MAIN(TstRapport)
#include "tst_rapport.moc"
