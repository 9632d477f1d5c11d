// The settings, read once: the system-wide file of a room's computers, the user's own and the
// environment, key by key; what the user may not overrule; and files that are none (a FIFO, a device,
// a folder, random bytes) left out with one line each, without waiting on them.
#include "Configuratie.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// What lies in a settings file's place: text, or "-" nothing, "fifo", "apparaat" (a link to a
// device), "map" (a folder), "willekeurig" (random bytes).
void leg(const QString& pad, const QByteArray& wat)
{
    // The parent folder is made even for "-", so that case is a missing file in an existing
    // folder. A failing check in here returns from leg only, not from the test that called it.
    QVERIFY(QDir().mkpath(QFileInfo(pad).path()));
    if (wat == "-")
        return;
    if (wat == "fifo") {
        // Opening a FIFO to read normally blocks until something opens it to write, and nothing
        // here does: a reader that does not look at the kind of file first would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(pad).constData(), 0600), 0);
    } else if (wat == "apparaat") {
        // /dev/zero never reaches an end, so reading it whole would not finish. The link's target
        // comes first, its own name second.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), pad));
    } else if (wat == "map") {
        QVERIFY(QDir().mkpath(pad));
    } else {
        // A word that is none of the special ones is itself the text of the file.
        QByteArray inhoud = wat;
        if (wat == "willekeurig") {
            // Below the size limit, so that it is left out for what it holds.
            inhoud.resize(60 * 1024);
            // The fixed seed gives the same bytes on each run. 60 * 1024 is 61440 bytes, filled
            // exactly by 15360 numbers of four bytes.
            QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(inhoud.data()), inhoud.size() / 4);
        }
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(inhoud), inhoud.size());
    }
}
} // namespace

// lees and klasLijst hand the paths straight to Configuratie::lees, waar checks how those paths
// follow from the environment, and hetProgrammaGaatDoor joins the two in the real program.
// klasLijst and waar change HOME for the whole process, so a slot that depends on HOME has to set
// it first.
class TstConfiguratie : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lees_data();
    void lees();
    void klasLijst_data();
    void klasLijst();
    void waar();
    void hetProgrammaGaatDoor();
};

// The first two columns take the words leg knows. In omgeving "-" and an empty text differ: the
// first leaves the variable out, the second sets it to nothing.
void TstConfiguratie::lees_data()
{
    QTest::addColumn<QByteArray>("systeem");
    QTest::addColumn<QByteArray>("gebruiker");
    QTest::addColumn<QString>("omgeving"); // REKENUIL_KLAS; "-": unset
    QTest::addColumn<QString>("verbinding");
    QTest::addColumn<bool>("poort");
    QTest::addColumn<bool>("voortgang");
    QTest::addColumn<int>("bewaren");           // -1: none
    QTest::addColumn<QStringList>("meldingen"); // a piece of each line, in order

    // Only the first = divides key from value: verbinding gets "service=school", with its own =
    // kept.
    const QByteArray school = "# de school\n[klas]\nverbinding=service=school\n[voortgang]\nbewaren=24\n";
    const QByteArray eigen = "[klas]\nverbinding = service=eigen\n";
    const QStringList geen;
    QTest::newRow("nothing: every default") << QByteArray("-") << QByteArray("-") << "-"
                                            << "" << true << true << -1 << geen;
    // poort=uit in the system file turns the default true into false; the keys of school stay
    // beside it.
    QTest::newRow("system file only") << school + "[beheer]\npoort=uit\n"
                                      << QByteArray("-") << "-"
                                      << "service=school" << false << true << 24 << geen;
    // A [beheer] key in the user's file counts when the system file does not set it, and "nee" is
    // read as off.
    QTest::newRow("user file only") << QByteArray("-") << eigen + "[voortgang]\nbewaren=6\n[beheer]\nvoortgang=nee\n"
                                    << "-"
                                    << "service=eigen" << true << false << 6 << geen;
    // eigen holds only verbinding, so bewaren still comes from the system file: 24.
    QTest::newRow("both: the user's file wins key by key") << school << eigen << "-"
                                                           << "service=eigen" << true << true << 24 << geen;
    // Group and key are matched without regard to case. The system's voortgang=uit stands and
    // gives the one message; the user's poort=uit is taken silently, since the system file does
    // not set poort.
    QTest::newRow("a [beheer] key the user tries to overrule")
        << QByteArray("[beheer]\nvoortgang=uit\n") << QByteArray("[BEHEER]\nVoortgang=aan\npoort=uit\n") << "-"
        << "" << false << false << -1 << QStringList{"voortgang= onder [beheer] is voor deze computer vastgezet"};
    QTest::newRow("the environment wins over both") << school << eigen << "service=omgeving"
                                                    << "service=omgeving" << true << true << 24 << geen;
    // Set but empty is a choice of its own: it hides the connection in both files, while bewaren
    // stays 24.
    QTest::newRow("an empty environment turns it off") << school << eigen << ""
                                                       << "" << true << true << 24 << geen;
    QTest::newRow("a FIFO as the user's file")
        << school << QByteArray("fifo") << "-"
        << "service=school" << true << true << 24
        << QStringList{"gebruiker/rekenuil/rekenuil.conf is geen gewoon bestand en wordt overgeslagen"};
    // The 24 months go with the system file that is left out, hence -1; the user's connection is
    // still read.
    QTest::newRow("a link to a device as the system file")
        << QByteArray("apparaat") << eigen << "-"
        << "service=eigen" << true << true << -1
        << QStringList{"systeem/rekenuil/rekenuil.conf is geen gewoon bestand en wordt overgeslagen"};
    QTest::newRow("a folder in the user file's place")
        << school << QByteArray("map") << "-"
        << "service=school" << true << true << 24 << QStringList{"is geen gewoon bestand en wordt overgeslagen"};
    QTest::newRow("random bytes as the system file")
        << QByteArray("willekeurig") << eigen << "-"
        << "service=eigen" << true << true << -1 << QStringList{"is geen tekst en wordt overgeslagen"};
    // A connection written without its key, password and all: its group goes, the rest stays.
    QTest::newRow("a line that is no key=value")
        << school << QByteArray("[klas]\nverbinding=service=a\npostgresql://k:geheim@s/klas\n[voortgang]\nbewaren=3\n")
        << "-"
        << "service=school" << true << true << 3 << QStringList{"regel 3 is geen sleutel=waarde; [klas]"};
    // An unreadable value is not treated as a missing one: voortgang becomes false here, though it
    // is true when no file names it.
    QTest::newRow("[beheer] unreadable counts as the stricter choice")
        << QByteArray("[beheer]\npoort=misschien\nvoortgang=wellicht\n") << QByteArray("-") << "-"
        << "" << true << false << -1
        << QStringList{"poort= onder [beheer] is geen aan of uit; het geldt als aan",
                       "voortgang= onder [beheer] is geen aan of uit; het geldt als uit"};
    // Neither a text nor 0 gives a number of months, and the two files together lead to one
    // message, not two.
    QTest::newRow("bewaren is no number of months")
        << QByteArray("[voortgang]\nbewaren=een jaar\n") << QByteArray("[voortgang]\nbewaren=0\n") << "-"
        << "" << true << true << -1 << QStringList{"bewaren= onder [voortgang] is geen aantal maanden"};
}

void TstConfiguratie::lees()
{
    QFETCH(QByteArray, systeem);
    QFETCH(QByteArray, gebruiker);
    QFETCH(QString, omgeving);
    QFETCH(QStringList, meldingen);
    QTemporaryDir map;
    const QString sys = map.filePath(QStringLiteral("systeem/rekenuil/rekenuil.conf"));
    const QString eigen = map.filePath(QStringLiteral("gebruiker/rekenuil/rekenuil.conf"));
    leg(sys, systeem);
    leg(eigen, gebruiker);
    // Starts empty instead of from the real environment, so a REKENUIL_KLAS on the machine running
    // the test has no influence.
    QProcessEnvironment env;
    if (omgeving != QLatin1String("-"))
        env.insert(QStringLiteral("REKENUIL_KLAS"), omgeving);
    // Another system folder later in the list, with nothing to say, changes nothing.
    const Configuratie c =
        Configuratie::lees({sys, map.filePath(QStringLiteral("leeg/rekenuil/rekenuil.conf"))}, eigen, env);
    // QTEST compares with the column of that name in the current row, which is why these four
    // columns are not fetched above. The text is trimmed because eigen has a space after its =.
    QTEST(c.waarde(QStringLiteral("klas"), QStringLiteral("verbinding")).tekst.trimmed(), "verbinding");
    QTEST(c.poort(), "poort");
    QTEST(c.voortgangInSpel(), "voortgang");
    QTEST(c.bewarenMaanden().value_or(-1), "bewaren");
    // Catches extra messages as well as lost ones, and keeps at(i) below within range.
    QCOMPARE(c.meldingen().size(), meldingen.size());
    for (int i = 0; i < meldingen.size(); ++i) {
        const QString& m = c.meldingen().at(i);
        // Only a piece is compared, as the path in a message lies in a temporary folder with a new
        // name each run.
        QVERIFY2(m.contains(meldingen.at(i)), qPrintable(m));
        QVERIFY(!m.contains(QLatin1Char('\n')));
        QVERIFY2(!m.contains(QStringLiteral("geheim")), "a password is never repeated");
    }
}

void TstConfiguratie::klasLijst_data()
{
    QTest::addColumn<QByteArray>("systeem");
    QTest::addColumn<QByteArray>("gebruiker");
    QTest::addColumn<QString>("lijst"); // "<map>" for the test's folder, "<thuis>" for HOME
    QTest::newRow("none") << QByteArray("[klas]\nverbinding=x\n") << QByteArray("-") << "";
    QTest::newRow("beside the system file")
        << QByteArray("[klas]\nleerlingen=groep4.txt\n") << QByteArray("-") << "<map>/systeem/rekenuil/groep4.txt";
    // Both files name a list. The user's wins, and its relative path starts at the folder of the
    // user's file, not at the system's.
    QTest::newRow("beside the user's file, which names it")
        << QByteArray("[klas]\nleerlingen=groep4.txt\n") << QByteArray("[klas]\nleerlingen=sub/eigen.txt\n")
        << "<map>/gebruiker/rekenuil/sub/eigen.txt";
    QTest::newRow("absolute") << QByteArray("[klas]\nleerlingen=<map>/gedeeld/4b.txt\n") << QByteArray("-")
                              << "<map>/gedeeld/4b.txt";
    QTest::newRow("in the home folder") << QByteArray("-") << QByteArray("[klas]\nleerlingen=~/klas.txt\n")
                                        << "<thuis>/klas.txt";
    // The quotes are dropped and the comma stays part of the file name instead of splitting the
    // value.
    QTest::newRow("in quotes, with a comma") << QByteArray("-") << QByteArray("[klas]\nleerlingen=\"4a, 4b.txt\"\n")
                                             << "<map>/gebruiker/rekenuil/4a, 4b.txt";
}

void TstConfiguratie::klasLijst()
{
    QFETCH(QByteArray, systeem);
    QFETCH(QByteArray, gebruiker);
    QFETCH(QString, lijst);
    QTemporaryDir map;
    const QString thuis = map.filePath(QStringLiteral("thuis"));
    QVERIFY(QDir().mkpath(thuis));
    // Set before the settings are read, so that ~ leads to the test's own folder and not to the
    // home of whoever runs it.
    qputenv("HOME", QFile::encodeName(thuis));
    const QString sys = map.filePath(QStringLiteral("systeem/rekenuil/rekenuil.conf"));
    const QString eigen = map.filePath(QStringLiteral("gebruiker/rekenuil/rekenuil.conf"));
    // The temporary folder is known only now, so the placeholder in the system text is filled in
    // just before the file is written.
    leg(sys, systeem.replace("<map>", QFile::encodeName(map.path())));
    leg(eigen, gebruiker);
    const Configuratie c = Configuratie::lees({sys}, eigen, {});
    QCOMPARE(c.klasLijst(),
             lijst.replace(QStringLiteral("<map>"), map.path()).replace(QStringLiteral("<thuis>"), thuis));
}

// Where the files are looked for: the XDG folders, only absolute ones, the user's own first.
void TstConfiguratie::waar()
{
    QTemporaryDir map;
    const QString thuis = map.filePath(QStringLiteral("thuis"));
    QVERIFY(QDir().mkpath(thuis));
    qputenv("HOME", QFile::encodeName(thuis));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(map.filePath(QStringLiteral("config"))));
    QCOMPARE(ProgramFolder::userSettingsFile(), map.filePath(QStringLiteral("config/rekenuil/rekenuil.conf")));
    // A relative XDG_CONFIG_HOME is passed over and .config under HOME takes its place.
    qputenv("XDG_CONFIG_HOME", "relatief");
    QCOMPARE(ProgramFolder::userSettingsFile(), thuis + QStringLiteral("/.config/rekenuil/rekenuil.conf"));
    // XDG_CONFIG_HOME is still relative here, so HOME decides; with the root as home there is no
    // user file and the path is empty.
    qputenv("HOME", "/");
    QCOMPARE(ProgramFolder::userSettingsFile(), QString());

    qunsetenv("XDG_CONFIG_DIRS");
    QCOMPARE(ProgramFolder::systemSettingsFiles(), QStringList{"/etc/xdg/rekenuil/rekenuil.conf"});
    const QString a = map.filePath(QStringLiteral("a")), b = map.filePath(QStringLiteral("b/"));
    // Of the four entries, the relative and the empty one drop out and the order of the other two
    // stays. b already ends in a slash, so none is added.
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(a + QStringLiteral(":relatief::") + b));
    QCOMPARE(ProgramFolder::systemSettingsFiles(), (QStringList{a + QStringLiteral("/rekenuil/rekenuil.conf"),
                                                                b + QStringLiteral("rekenuil/rekenuil.conf")}));
}

// The program itself, with a FIFO as the user's settings and a link to a device as the system's: it
// neither waits nor stops, and says in one line each what it left out.
void TstConfiguratie::hetProgrammaGaatDoor()
{
    QTemporaryDir map;
    leg(map.filePath(QStringLiteral("config/rekenuil/rekenuil.conf")), "fifo");
    leg(map.filePath(QStringLiteral("xdg/rekenuil/rekenuil.conf")), "apparaat");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A connection from the environment would replace the missing one, and the last line checked
    // below would not appear.
    env.remove(QStringLiteral("REKENUIL_KLAS"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), map.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), map.filePath(QStringLiteral("xdg")));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(REKENUIL_PROGRAM), {QStringLiteral("--klas-init")});
    // A program stuck on the FIFO or the device fails here after 30 seconds instead of holding up
    // the test run.
    QVERIFY(p.waitForFinished(30000));
    const QStringList regels =
        QString::fromLocal8Bit(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two lines for the files left out and one for the reason it stops; the count comes first
    // because the checks below index the list.
    QCOMPARE(regels.size(), 3);
    // The system's file is reported before the user's, although leg laid them in the other order.
    QVERIFY2(regels.at(0).startsWith(QStringLiteral("rekenuil: ") + map.filePath(QStringLiteral("xdg"))) &&
                 regels.at(0).endsWith(QStringLiteral("is geen gewoon bestand en wordt overgeslagen")),
             qPrintable(regels.at(0)));
    QVERIFY2(regels.at(1).startsWith(QStringLiteral("rekenuil: ") + map.filePath(QStringLiteral("config"))) &&
                 regels.at(1).endsWith(QStringLiteral("is geen gewoon bestand en wordt overgeslagen")),
             qPrintable(regels.at(1)));
    // And on to what was asked: without settings there is no class database.
    QVERIFY2(regels.at(2).contains(QStringLiteral("er is geen klasdatabase ingesteld")), qPrintable(regels.at(2)));
    QCOMPARE(p.exitCode(), 1);
}

QTEST_GUILESS_MAIN(TstConfiguratie)
#include "tst_configuratie.moc"
