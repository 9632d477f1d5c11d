// Where the delivered files are found and where the score table is kept: beside the program file
// (the build folder or a copy of it), or installed, with a score table per user.

#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Makes the missing parent folders as well, and empties a file already there, so a second call
// replaces its content. QVERIFY here returns from this helper only: the test is marked failed but
// runs on.
void maak(const QString& pad, const QByteArray& inhoud = {})
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// "<geen>" keeps a file that cannot be opened apart from an empty one, so a comparison shows which
// of the two it was.
QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<geen>");
}

// Every file under a folder with its content, to see that nothing there was written.
QMap<QString, QByteArray> inhoud(const QString& map)
{
    QMap<QString, QByteArray> alles;
    const QDir basis(map);
    // QDir::System lists dangling links too; lees() cannot open these, so they are recorded as
    // "<geen>".
    for (const QFileInfo& i : basis.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        // The keys are whole paths, so the map of a subfolder merges in without clashes. An empty
        // folder leaves no entry.
        if (i.isDir())
            alles.insert(inhoud(i.filePath()));
        else
            alles.insert(i.filePath(), lees(i.filePath()));
    }
    return alles;
}

// Compared byte for byte, so a copy that changes the line ends is noticed.
const QByteArray tabel = "UIL\r\n 12 \r\n 4 \r\n 25 \r\n";

// This test program lies in no folder with Beeld, Geluid and Data: it counts as installed, with its
// data folder at ../share/rekenuil from its own folder. Delivers a table there while it lives.
struct Geinstalleerd {
    QString data = ProgramFolder::path();
    QString geleverd = data + "/Data/Rekenuil.sco";
    // Members are initialised in the order they are declared, before the constructor body: this
    // must be known before maak() creates the folder.
    bool bestond = QFileInfo::exists(data);
    Geinstalleerd() { maak(geleverd, tabel); }
    ~Geinstalleerd()
    {
        // Also runs when a failed check leaves the test early. A data folder that was there
        // beforehand stays.
        if (!bestond)
            QDir(QFileInfo(data).path()).removeRecursively();
    }
};

// A null array removes the variable; an empty one that is not null sets it to nothing. The tests
// need both cases, so callers must not turn one into the other.
void zet(const char* naam, const QByteArray& waarde)
{
    if (waarde.isNull())
        qunsetenv(naam);
    else
        qputenv(naam, waarde);
}
} // namespace

// QtTest makes one object for the whole run and calls init() and cleanup() around each data row,
// so the environment, the current folder and the override start afresh, but the files in map_ do
// not.
class TstProgrammamap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void geleverdeMap_data();
    void geleverdeMap();
    void stukkenEerstUitDeHuidigeMap();
    void eigenScorebestand_data();
    void eigenScorebestand();
    void kopie_data();
    void kopie();
    void kopieVanEenFifoBlokkeertNiet();
    // Must stay ahead of geinstalleerdScorebestandPerGebruiker(): slots run in the order declared
    // here, and that one fills the same xdg folder that this one expects not to exist.
    void scorebestandNaastHetProgramma();
    void geinstalleerdScorebestandPerGebruiker();
    void bordBestand_data();
    void bordBestand();
    void geenGebruikerInDeDatabase();

private:
    // Shared by all tests and rows, which keep apart by using different names in it, often the
    // data tag.
    QTemporaryDir map_;
    QString huidig_;
    QByteArray xdg_, home_;
};

void TstProgrammamap::init()
{
    huidig_ = QDir::currentPath();
    // A null array records that the variable was not set, so that cleanup() removes it again
    // instead of leaving it empty.
    xdg_ = qEnvironmentVariableIsSet("XDG_DATA_HOME") ? qgetenv("XDG_DATA_HOME") : QByteArray();
    home_ = qEnvironmentVariableIsSet("HOME") ? qgetenv("HOME") : QByteArray();
}

// Called after a failed or skipped row too, so an early return in a test needs no clearing up of
// its own.
void TstProgrammamap::cleanup()
{
    QDir::setCurrent(huidig_);
    zet("XDG_DATA_HOME", xdg_);
    zet("HOME", home_);
    // The override is kept outside this object, and the tests that count as installed need it
    // gone.
    ProgramFolder::setOverride(QString());
}

void TstProgrammamap::geleverdeMap_data()
{
    QTest::addColumn<QStringList>("naastHetProgramma");
    QTest::addColumn<bool>("daar");
    // A name with a slash at the end becomes a folder, one without becomes a file.
    QTest::newRow("build folder") << QStringList{"Beeld/", "Geluid/", "Data/"} << true;
    QTest::newRow("Data missing") << QStringList{"Beeld/", "Geluid/"} << false;
    QTest::newRow("Beeld is a file") << QStringList{"Beeld", "Geluid/", "Data/"} << false;
    QTest::newRow("nothing beside it") << QStringList{} << false;
}

void TstProgrammamap::geleverdeMap()
{
    QFETCH(QStringList, naastHetProgramma);
    QFETCH(bool, daar);
    const QString bin = map_.filePath(QTest::currentDataTag()) + "/bin";
    QVERIFY(QDir().mkpath(bin));
    for (const QString& naam : naastHetProgramma) {
        if (naam.endsWith('/'))
            QVERIFY(QDir(bin).mkdir(naam.chopped(1)));
        else
            maak(bin + "/" + naam);
    }
    // Only three real folders beside the program make bin the answer. Otherwise it is
    // share/rekenuil next to bin, which this test never creates, so the path is given whether it
    // exists or not. For "Data missing" that is "Data missing/share/rekenuil", with no ".." left
    // in it.
    const QString verwacht = daar ? bin : map_.filePath(QTest::currentDataTag()) + "/share/rekenuil";
    QCOMPARE(ProgramFolder::deliveredFolder(bin), verwacht);
}

void TstProgrammamap::stukkenEerstUitDeHuidigeMap()
{
    const QString programma = map_.filePath("programma"), elders = map_.filePath("elders");
    maak(programma + "/Geluid/cooleys.mid");
    maak(elders + "/Geluid/cooleys.mid");
    QVERIFY(QDir().mkpath(elders + "/Geluid/ballet.mid")); // a folder by that name is no tune
    ProgramFolder::setOverride(programma);
    QVERIFY(QDir::setCurrent(elders));
    QCOMPARE(ProgramFolder::tuneFile("cooleys.mid"), elders + "/Geluid/cooleys.mid");
    QCOMPARE(ProgramFolder::tuneFile("ballet.mid"), programma + "/Geluid/ballet.mid");
    // This tune lies in neither folder: the path beside the program is the answer even when
    // nothing is there.
    QCOMPARE(ProgramFolder::tuneFile("duits.mid"), programma + "/Geluid/duits.mid");
    // This folder has no Geluid of its own. The same name now gives the other path, so the current
    // folder has to be looked at on each call.
    QVERIFY(QDir::setCurrent(map_.path()));
    QCOMPARE(ProgramFolder::tuneFile("cooleys.mid"), programma + "/Geluid/cooleys.mid");
}

// "<thuis>" stands for an existing home folder, "<database>" for the one the user database names, "<map>"
// for the test's own folder: a path outside it may exist on some computer (a user called "kind").
void TstProgrammamap::eigenScorebestand_data()
{
    // In both variables a null array means not set. An empty expected path means that there is no
    // place for a table.
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QString>("verwacht");
    const QByteArray thuis("<thuis>");
    const QString eigen = "<thuis>/.local/share/rekenuil/Rekenuil.sco";
    QTest::newRow("XDG_DATA_HOME set") << thuis << QByteArray("<map>/gegevens")
                                       << "<map>/gegevens/rekenuil/Rekenuil.sco";
    QTest::newRow("with a slash at the end")
        << thuis << QByteArray("<map>/gegevens/") << "<map>/gegevens/rekenuil/Rekenuil.sco";
    QTest::newRow("unset") << thuis << QByteArray() << eigen;
    QTest::newRow("relative: ignored") << thuis << QByteArray("gegevens") << eigen;
    QTest::newRow("empty: ignored") << thuis << QByteArray("") << eigen;
    // No guess in place of a home folder: run as root, that would make /.local.
    QTest::newRow("HOME unset: the user database")
        << QByteArray() << QByteArray() << "<database>/.local/share/rekenuil/Rekenuil.sco";
    QTest::newRow("HOME names no folder") << QByteArray("<map>/kind") << QByteArray() << QString();
    QTest::newRow("HOME names a file") << QByteArray("<thuis>/bestand") << QByteArray() << QString();
    // The root folder does exist, so checking for a folder is not enough: it has to be refused by
    // itself, or the table would land under /.local.
    QTest::newRow("HOME is the root folder") << QByteArray("/") << QByteArray() << QString();
    QTest::newRow("HOME relative") << QByteArray("kind") << QByteArray() << QString();
    // An absolute XDG_DATA_HOME is enough without a usable home, and its folder need not exist
    // yet: nothing here makes "gegevens".
    QTest::newRow("no home, XDG_DATA_HOME set")
        << QByteArray("<map>/kind") << QByteArray("<map>/gegevens") << "<map>/gegevens/rekenuil/Rekenuil.sco";
    QTest::newRow("no home, XDG_DATA_HOME relative") << QByteArray("<map>/kind") << QByteArray("gegevens") << QString();
}

void TstProgrammamap::eigenScorebestand()
{
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, xdg);
    QFETCH(QString, verwacht);
    const QString thuis = map_.filePath("thuis");
    QVERIFY(QDir().mkpath(thuis));
    maak(thuis + "/bestand");
    const QByteArray map = QFile::encodeName(map_.path());
    // Null is passed on as it is, so that zet() still sees it and removes the variable.
    zet("HOME", home.isNull() ? home : home.replace("<thuis>", QFile::encodeName(thuis)).replace("<map>", map));
    zet("XDG_DATA_HOME", xdg.isNull() ? xdg : xdg.replace("<map>", map));
    if (verwacht.startsWith("<database>")) {
        // The entry lies in storage that a later getpwuid() may overwrite, so pw_dir is copied
        // into verwacht before userScoreFile() is called.
        const passwd* gebruiker = ::getpwuid(::geteuid());
        if (!gebruiker || !QFileInfo(QFile::decodeName(gebruiker->pw_dir)).isDir())
            QSKIP("this user has no home folder in the user database");
        verwacht.replace("<database>", QFile::decodeName(gebruiker->pw_dir));
    }
    QCOMPARE(ProgramFolder::userScoreFile(), verwacht.replace("<thuis>", thuis).replace("<map>", map_.path()));
}

void TstProgrammamap::kopie_data()
{
    QTest::addColumn<QString>("daarAl"); // what lies at the target beforehand
    QTest::addColumn<bool>("bron");
    QTest::addColumn<int>("uitkomst");
    using C = ProgramFolder::Copy;
    // The outcome travels as an int, which a test column takes without registering the enum.
    QTest::newRow("first use") << "" << true << int(C::Made);
    QTest::newRow("own table there") << "file" << true << int(C::AlreadyThere);
    QTest::newRow("link to another file") << "link" << true << int(C::AlreadyThere);
    // QFileInfo::exists() follows links and says false here, so a check with that alone would take
    // the place for free.
    QTest::newRow("dangling link") << "dangling" << true << int(C::AlreadyThere);
    QTest::newRow("no delivered table") << "" << false << int(C::NoSource);
}

void TstProgrammamap::kopie()
{
    QFETCH(QString, daarAl);
    QFETCH(bool, bron);
    QFETCH(int, uitkomst);
    const QString geleverd = map_.filePath(QStringLiteral("share/%1/Data/Rekenuil.sco").arg(QTest::currentDataTag()));
    if (bron)
        maak(geleverd, tabel);
    // In the "first use" row even the folders above the target are missing, so makeUserCopy() has
    // to make them.
    const QString doel = map_.filePath(QStringLiteral("home/%1/rekenuil/Rekenuil.sco").arg(QTest::currentDataTag()));
    const QString ander = map_.filePath("ander.sco");
    // The "link" row leaves this file behind in map_; with it still there the link of the
    // "dangling" row would not dangle.
    QFile::remove(ander);
    if (daarAl == "file") {
        maak(doel, "EIGEN");
    } else if (daarAl == "link" || daarAl == "dangling") {
        if (daarAl == "link")
            maak(ander, "ANDER");
        QVERIFY(QDir().mkpath(QFileInfo(doel).path()));
        QVERIFY(QFile::link(ander, doel));
    }
    QCOMPARE(int(ProgramFolder::makeUserCopy(geleverd, doel)), uitkomst);
    if (daarAl == "file")
        QCOMPARE(lees(doel), QByteArray("EIGEN"));
    else if (daarAl == "link")
        QCOMPARE(lees(ander), QByteArray("ANDER"));
    else if (daarAl == "dangling")
        QVERIFY(!QFileInfo::exists(ander)); // the link was not followed
    else if (bron)
        QCOMPARE(lees(doel), tabel);
    else
        QVERIFY(!QFileInfo::exists(doel));
}

void TstProgrammamap::kopieVanEenFifoBlokkeertNiet()
{
    const QString fifo = map_.filePath("fifo.sco");
    // Nobody ever opens this FIFO for writing, so a plain open for reading would hang the test
    // instead of failing it.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString doel = map_.filePath("fifohome/rekenuil/Rekenuil.sco");
    QCOMPARE(ProgramFolder::makeUserCopy(fifo, doel), ProgramFolder::Copy::NoSource);
    QVERIFY(!QFileInfo::exists(doel));
}

void TstProgrammamap::scorebestandNaastHetProgramma()
{
    ProgramFolder::setOverride(map_.path());
    qputenv("XDG_DATA_HOME", QFile::encodeName(map_.filePath("xdg")));
    // The table beside the program wins although XDG_DATA_HOME is set, and the check below sees
    // that no folder was made for the user.
    QCOMPARE(ProgramFolder::scoreFile(), map_.path() + "/Data/Rekenuil.sco");
    QVERIFY(!QFileInfo::exists(map_.filePath("xdg")));
}

void TstProgrammamap::geinstalleerdScorebestandPerGebruiker()
{
    const Geinstalleerd geinstalleerd;
    // Checks the premise first: if the test program lay beside its own data folders, it would not
    // count as installed and the rest would prove nothing.
    QCOMPARE(geinstalleerd.data, ProgramFolder::deliveredFolder(QCoreApplication::applicationDirPath()));
    QVERIFY(geinstalleerd.data != QCoreApplication::applicationDirPath());
    // Taken before the first scoreFile(), to compare with at the end: the delivered folder must
    // stay as it was.
    const auto geleverd = inhoud(geinstalleerd.data);
    qputenv("XDG_DATA_HOME", QFile::encodeName(map_.filePath("xdg")));
    const QString eigen = map_.filePath("xdg/rekenuil/Rekenuil.sco");
    QCOMPARE(ProgramFolder::scoreFile(), eigen);
    QCOMPARE(lees(eigen), tabel);
    maak(eigen, "BIJGEWERKT"); // a later use keeps the user's own table
    QCOMPARE(ProgramFolder::scoreFile(), eigen);
    QCOMPARE(lees(eigen), QByteArray("BIJGEWERKT"));
    QCOMPARE(inhoud(geinstalleerd.data), geleverd);
}

// What the game records into and what the board shows, installed. Where no table of the user's own
// can be kept or read, the board shows the delivered one rather than an empty board.
void TstProgrammamap::bordBestand_data()
{
    QTest::addColumn<QString>("geval");
    QTest::addColumn<QString>("score");  // "<eigen>": the user's own table; "<xdg>": XDG_DATA_HOME
    QTest::addColumn<bool>("bordEigen"); // the board shows the user's own table, not the delivered one
    QTest::newRow("own table there") << "eigen"
                                     << "<eigen>" << true;
    // The board is asked first and finds only the delivered table; scoreFile() then names the
    // user's own.
    QTest::newRow("not made yet") << "nog niet"
                                  << "<eigen>" << false;
    // No folder can be made below a file, yet scoreFile() still names the path there.
    QTest::newRow("XDG_DATA_HOME names a file") << "xdg bestand"
                                                << "<xdg>/rekenuil/Rekenuil.sco" << false;
    QTest::newRow("a folder in the table's place") << "map"
                                                   << "<eigen>" << false;
    QTest::newRow("no home folder") << "geen thuis"
                                    << "" << false;
}

void TstProgrammamap::bordBestand()
{
    QFETCH(QString, geval);
    QFETCH(QString, score);
    QFETCH(bool, bordEigen);
    const Geinstalleerd geinstalleerd;
    const QString xdg = map_.filePath(QTest::currentDataTag());
    const QString eigen = xdg + "/rekenuil/Rekenuil.sco";
    qputenv("XDG_DATA_HOME", QFile::encodeName(xdg));
    if (geval == "eigen")
        maak(eigen, "EIGEN");
    if (geval == "xdg bestand")
        maak(xdg, "een bestand");
    if (geval == "map")
        QVERIFY(QDir().mkpath(eigen));
    if (geval == "geen thuis") {
        qunsetenv("XDG_DATA_HOME");
        // Neither "geen" nor "thuis" exists; the last check of the test sees that looking for a
        // home did not create them.
        qputenv("HOME", QFile::encodeName(map_.filePath("geen/thuis")));
    }

    // The board makes nothing: before the first save there is no table of the user's own.
    QCOMPARE(ProgramFolder::boardFile(), bordEigen ? eigen : geinstalleerd.geleverd);
    // Has to come before scoreFile(), which makes the copy. In the "map" row it is the folder
    // itself that exists at this path.
    QCOMPARE(QFileInfo::exists(eigen), geval == "eigen" || geval == "map");
    QCOMPARE(ProgramFolder::scoreFile(), score.replace("<eigen>", eigen).replace("<xdg>", xdg));
    QVERIFY(!QFileInfo::exists(map_.filePath("geen")));
}

// A user the user database does not know, without HOME: no home folder, and no guess at one.
void TstProgrammamap::geenGebruikerInDeDatabase()
{
    constexpr uid_t onbekend = 54321;
    // Only root can take on another user id, and the id has to be unknown for getpwuid() to find
    // nothing.
    if (::geteuid() != 0 || ::getpwuid(onbekend))
        QSKIP("needs root and a user id the user database does not know");
    const Geinstalleerd geinstalleerd;
    int pijp[2];
    QCOMPARE(::pipe(pijp), 0);
    // Root cannot come back from setuid(), so a child process gives up its rights and sends its
    // answers through the pipe.
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(pijp[0]);
        qunsetenv("HOME");
        qunsetenv("XDG_DATA_HOME");
        // Stays the answer when the switch of user fails, so the comparison at the end shows the
        // cause.
        QByteArray antwoord = "<setuid>";
        // The group goes first: after setuid() the process no longer has the right to change it.
        if (::setgid(onbekend) == 0 && ::setuid(onbekend) == 0)
            antwoord = QFile::encodeName(ProgramFolder::userScoreFile() + "|" + ProgramFolder::scoreFile() + "|" +
                                         ProgramFolder::boardFile());
        // _exit() runs no destructors, so the child does not remove the folders of geinstalleerd
        // and map_ that the parent still uses.
        const bool geschreven = ::write(pijp[1], antwoord.constData(), size_t(antwoord.size())) == antwoord.size();
        ::_exit(geschreven ? 0 : 1);
    }
    ::close(pijp[1]);
    QByteArray antwoord;
    char stuk[4096];
    // read() gives 0 only when no write end is open any more. That is why the parent closed its
    // own above; otherwise this loop would wait for ever.
    for (ssize_t n; (n = ::read(pijp[0], stuk, sizeof stuk)) > 0;)
        antwoord.append(stuk, n);
    ::close(pijp[0]);
    int status = 0;
    QCOMPARE(::waitpid(kind, &status, 0), kind);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Three answers with "|" between them: no user table, no table to record into, and the
    // delivered table for the board. The first two are empty, which leaves "||" and then the path.
    QCOMPARE(QString::fromUtf8(antwoord), "||" + geinstalleerd.geleverd);
}

// No test needs a window, but applicationDirPath() does need the QCoreApplication that this makes.
QTEST_GUILESS_MAIN(TstProgrammamap)
#include "tst_programmamap.moc"
