// Where the delivered files are found and where the score table is kept: beside the program file
// (the build folder or a copy of it), or installed, with a score table per user.

#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// Makes the parent folders first, so a test can name a deep path in one call. An existing file is
// overwritten, and without content the file is empty. QVERIFY in a helper marks the test as failed
// but returns only from the helper, so the calling test runs on.
void maak(const QString& pad, const QByteArray& inhoud = {})
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// The marker "<geen>" keeps a file that cannot be opened apart from one that is empty.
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
    // The System filter also lists entries such as FIFOs and dangling links. Folders are entered
    // recursively and add no entry of their own, so a new empty folder does not show in a
    // comparison.
    for (const QFileInfo& i : basis.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (i.isDir())
            alles.insert(inhoud(i.filePath()));
        else
            alles.insert(i.filePath(), lees(i.filePath()));
    }
    return alles;
}

// The lines end in CR LF. The files are written and read without text translation, so a comparison
// with this table is byte for byte.
const QByteArray tabel = "UIL\r\n 12 \r\n 4 \r\n 25 \r\n";
} // namespace

// Tests of ProgramFolder against real folders. They change state of the whole process (current
// folder, environment, override), which init() saves and cleanup() puts back around each data row.
// The temporary folder map_ is shared by all tests, so rows that write build their paths from the
// row's tag or use names of their own.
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
    void scorebestandNaastHetProgramma();
    void geinstalleerdScorebestandPerGebruiker();

private:
    QTemporaryDir map_;
    QString huidig_;
    QByteArray xdg_, home_;
};

void TstProgrammamap::init()
{
    huidig_ = QDir::currentPath();
    xdg_ = qgetenv("XDG_DATA_HOME");
    home_ = qgetenv("HOME");
}

// Runs after a failed check too, since the check macros return only from the test function. An
// override left set would make geinstalleerdScorebestandPerGebruiker() see the wrong folder.
void TstProgrammamap::cleanup()
{
    QDir::setCurrent(huidig_);
    qputenv("XDG_DATA_HOME", xdg_);
    qputenv("HOME", home_);
    ProgramFolder::setOverride(QString());
}

void TstProgrammamap::geleverdeMap_data()
{
    // A name ending in a slash is made as a folder, one without as a plain file. "Beeld" in the
    // third row therefore exists, but as the wrong kind.
    QTest::addColumn<QStringList>("naastHetProgramma");
    QTest::addColumn<bool>("daar");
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
    // When one of the three folders is lacking, the answer is the sibling of bin: "<tag>/bin"
    // gives "<tag>/share/rekenuil". That folder is not made here, so the path must be returned
    // without a check that it exists, and without ".." in it, as the strings are compared.
    const QString verwacht = daar ? bin : map_.filePath(QTest::currentDataTag()) + "/share/rekenuil";
    QCOMPARE(ProgramFolder::deliveredFolder(bin), verwacht);
}

// The order of search for a tune: the Geluid folder under the current folder, then the one under
// the program folder.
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
    // This tune is in neither folder. The path in the program folder is still returned, and it is
    // up to the caller to find that nothing is there.
    QCOMPARE(ProgramFolder::tuneFile("duits.mid"), programma + "/Geluid/duits.mid");
    // There is no Geluid folder here, so the same tune that came from the current folder above now
    // comes from the program folder.
    QVERIFY(QDir::setCurrent(map_.path()));
    QCOMPARE(ProgramFolder::tuneFile("cooleys.mid"), programma + "/Geluid/cooleys.mid");
}

void TstProgrammamap::eigenScorebestand_data()
{
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QString>("verwacht");
    QTest::newRow("XDG_DATA_HOME set") << QByteArray("/srv/gegevens") << "/srv/gegevens/rekenuil/Rekenuil.sco";
    QTest::newRow("with a slash at the end") << QByteArray("/srv/gegevens/") << "/srv/gegevens/rekenuil/Rekenuil.sco";
    // A null QByteArray stands for "not set" and is turned into qunsetenv() by the test. The path
    // then follows from HOME.
    QTest::newRow("unset") << QByteArray() << "/home/kind/.local/share/rekenuil/Rekenuil.sco";
    QTest::newRow("relative: ignored") << QByteArray("gegevens") << "/home/kind/.local/share/rekenuil/Rekenuil.sco";
}

void TstProgrammamap::eigenScorebestand()
{
    QFETCH(QByteArray, xdg);
    QFETCH(QString, verwacht);
    qputenv("HOME", "/home/kind");
    if (xdg.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdg);
    // Only the path is compared. Neither /srv/gegevens nor /home/kind has to exist.
    QCOMPARE(ProgramFolder::userScoreFile(), verwacht);
}

void TstProgrammamap::kopie_data()
{
    QTest::addColumn<QString>("daarAl"); // what lies at the target beforehand
    QTest::addColumn<bool>("bron");
    QTest::addColumn<int>("uitkomst");
    using C = ProgramFolder::Copy;
    QTest::newRow("first use") << "" << true << int(C::Made);
    QTest::newRow("own table there") << "file" << true << int(C::AlreadyThere);
    QTest::newRow("link to another file") << "link" << true << int(C::AlreadyThere);
    // QFileInfo::exists() is false for a link whose target is missing, so a copy that relied on it
    // would take the place for free and write through the link.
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
    // In the "first use" row the folders above the target do not exist yet, so makeUserCopy() has
    // to make them.
    const QString doel = map_.filePath(QStringLiteral("home/%1/rekenuil/Rekenuil.sco").arg(QTest::currentDataTag()));
    const QString ander = map_.filePath("ander.sco");
    // The "link" row leaves this file behind in the shared folder. Without the removal the link in
    // the "dangling" row would have a target.
    QFile::remove(ander);
    if (daarAl == "file") {
        maak(doel, "EIGEN");
    } else if (daarAl == "link" || daarAl == "dangling") {
        if (daarAl == "link")
            maak(ander, "ANDER");
        QVERIFY(QDir().mkpath(QFileInfo(doel).path()));
        QVERIFY(QFile::link(ander, doel));
    }
    // After the outcome, the checks below look at the files: what was there beforehand must be
    // unchanged, and a missing source must leave no target.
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

// Opening a FIFO for reading normally waits until someone opens it for writing, which nobody does
// here. A copy that opened it that way would hang, so the FIFO must be reported as no source.
void TstProgrammamap::kopieVanEenFifoBlokkeertNiet()
{
    const QString fifo = map_.filePath("fifo.sco");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString doel = map_.filePath("fifohome/rekenuil/Rekenuil.sco");
    QCOMPARE(ProgramFolder::makeUserCopy(fifo, doel), ProgramFolder::Copy::NoSource);
    QVERIFY(!QFileInfo::exists(doel));
}

void TstProgrammamap::scorebestandNaastHetProgramma()
{
    ProgramFolder::setOverride(map_.path());
    qputenv("XDG_DATA_HOME", QFile::encodeName(map_.filePath("xdg")));
    QCOMPARE(ProgramFolder::scoreFile(), map_.path() + "/Data/Rekenuil.sco");
    // Beside the program, no per-user folder may be made. This check needs its place before
    // geinstalleerdScorebestandPerGebruiker(), which makes the same xdg folder in map_; Qt Test
    // runs the slots in the order of their declaration.
    QVERIFY(!QFileInfo::exists(map_.filePath("xdg")));
}

// This test program lies in no folder with Beeld, Geluid and Data: it counts as installed, with
// its data folder at ../share/rekenuil from its own folder.
void TstProgrammamap::geinstalleerdScorebestandPerGebruiker()
{
    const QString data = ProgramFolder::path();
    QCOMPARE(data, ProgramFolder::deliveredFolder(QCoreApplication::applicationDirPath()));
    QVERIFY(data != QCoreApplication::applicationDirPath());
    // The data folder lies outside map_, so the temporary folder does not clean it up. Whether it
    // was there must be noted before the next line makes it.
    const bool bestond = QFileInfo::exists(data);
    maak(data + "/Data/Rekenuil.sco", tabel);
    // Taken after the table is written and before scoreFile() runs, so that the comparison near
    // the end shows any change made to the delivered files.
    const auto geleverd = inhoud(data);
    qputenv("XDG_DATA_HOME", QFile::encodeName(map_.filePath("xdg")));
    const QString eigen = map_.filePath("xdg/rekenuil/Rekenuil.sco");
    QCOMPARE(ProgramFolder::scoreFile(), eigen);
    QCOMPARE(lees(eigen), tabel);
    maak(eigen, "BIJGEWERKT"); // a later use keeps the user's own table
    QCOMPARE(ProgramFolder::scoreFile(), eigen);
    QCOMPARE(lees(eigen), QByteArray("BIJGEWERKT"));
    QCOMPARE(inhoud(data), geleverd);
    if (!bestond)
        QDir(QFileInfo(data).path()).removeRecursively();
}

// No window is needed, but a QCoreApplication is: applicationDirPath() depends on it.
QTEST_GUILESS_MAIN(TstProgrammamap)
#include "tst_programmamap.moc"
