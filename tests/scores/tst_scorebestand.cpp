// The score file on disk: when it is rewritten, what it holds afterwards, bad files, and files that
// are no table of its own (links, FIFOs, folders, locked tables).
#include "ScoreBestand.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// One result in the file format, written out by hand.
QByteArray regels(const QByteArray& naam, int sommen, int cijfers, int punten)
{
    auto getal = [](int n) { return (n < 0 ? QByteArray() : QByteArray(" ")) + QByteArray::number(n) + " \r\n"; };
    return naam + "\r\n" + getal(sommen) + getal(cijfers) + getal(punten);
}

const QByteArray leegResultaat = regels("", 0, 0, 0);

// The example table: 9, 7 (B), 7 (C), 3, 1.
QByteArray voorbeeld()
{
    return regels("ANNA", 20, 4, 9) + regels("B", 9, 3, 7) + regels("C", 8, 5, 7) + regels("DIRK", 4, 4, 3) +
           regels("EMMA", 1, 3, 1);
}

QByteArray inhoud(const QString& path)
{
    if (const QFileInfo info(path); info.exists() && !info.isFile() && !info.isDir())
        return "<geen gewoon bestand>"; // a FIFO would not be read, but waited on
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
}

bool schrijf(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct Stempel {
    ino_t inode = 0;
    timespec mtime{};
    bool operator==(const Stempel& o) const
    {
        return inode == o.inode && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

Stempel stempel(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_ino, st.st_mtim};
}

// Lets writes past `bytes` fail with EFBIG, as on a full disk, for as long as it lives.
class SchijfVol {
public:
    explicit SchijfVol(rlim_t bytes)
    {
        oudSignaal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &oud_);
        rlimit nieuw = oud_;
        nieuw.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &nieuw);
    }
    ~SchijfVol()
    {
        setrlimit(RLIMIT_FSIZE, &oud_);
        std::signal(SIGXFSZ, oudSignaal_);
    }

private:
    rlimit oud_{};
    void (*oudSignaal_)(int);
};

const bool alsRoot = ::geteuid() == 0;

// What lies at a path, without following a link: its kind, permissions, owner and link target.
QString soort(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("<ontbreekt>");
    return QStringLiteral("%1 %2 %3 %4")
        .arg(st.st_mode, 0, 8)
        .arg(st.st_uid)
        .arg(st.st_nlink)
        .arg(QFile::symLinkTarget(path));
}

QStringList lijst(const QString& map)
{
    return QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool maakFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A file of the right name and age to be left over from a save that was cut off.
bool maakRest(const QString& path, qint64 secondenOud)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("half") == 4 && f.flush() &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(-secondenOud), QFileDevice::FileModificationTime);
}

// Ends the test program when a step that must not wait still runs after 20 s.
struct Waakhond {
    Waakhond() { ::alarm(20); }
    ~Waakhond() { ::alarm(0); }
};
} // namespace

class TestScoreBestand : public QObject {
    Q_OBJECT

private:
    QTemporaryDir map_;
    QTemporaryDir elders_; // a folder outside the game's, for link targets
    QString pad_;

private Q_SLOTS:
    void init()
    {
        QVERIFY(map_.isValid());
        pad_ = map_.filePath(QStringLiteral("Rekenuil.sco"));
        for (const QString& naam : lijst(map_.path()))
            QFile::remove(map_.filePath(naam)) || QDir(map_.filePath(naam)).removeRecursively();
        for (const QString& naam : lijst(elders_.path()))
            QFile::remove(elders_.filePath(naam));
    }

    void schrijftVolgordeInBestandsvorm()
    {
        QVERIFY(schrijf(pad_, voorbeeld()));
        QVERIFY(BewaarScore(pad_, Resultaat{QStringLiteral("NIEUW"), 6, 5, 4}));
        QCOMPARE(inhoud(pad_), regels("ANNA", 20, 4, 9) + regels("C", 8, 5, 7) + regels("B", 9, 3, 7) +
                                   regels("NIEUW", 6, 5, 4) + regels("DIRK", 4, 4, 3));
        const QList<Resultaat> gelezen = leesScores(pad_);
        QCOMPARE(gelezen.size(), 5);
        QCOMPARE(gelezen.at(3), (Resultaat{QStringLiteral("NIEUW"), 6, 5, 4}));
    }

    void nietHogerLaatBestandOngemoeid_data()
    {
        QTest::addColumn<QByteArray>("bestand");
        QTest::addColumn<int>("punten");
        QTest::newRow("gelijk aan laagste") << voorbeeld() << 1;
        QTest::newRow("lager dan alles") << voorbeeld() << 0;
        QTest::newRow("0 in tabel van nullen") << QByteArray(leegResultaat.repeated(5)) << 0;
        // Not even a tidy-up of a file that is not in the usual form.
        QTest::newRow("afwijkende vorm") << QByteArray("ANNA\n9\n4\n9\n") + QByteArray(16, '\n') + "extra\n" << 0;
    }
    void nietHogerLaatBestandOngemoeid()
    {
        QFETCH(QByteArray, bestand);
        QFETCH(int, punten);
        QVERIFY(schrijf(pad_, bestand));
        const Stempel voor = stempel(pad_);
        QVERIFY(!BewaarScore(pad_, Resultaat{QStringLiteral("ZOË"), 1, 3, punten}));
        QCOMPARE(inhoud(pad_), bestand);
        QVERIFY(stempel(pad_) == voor);
    }

    void tweeOpEenRij()
    {
        QVERIFY(schrijf(pad_, voorbeeld()));
        QVERIFY(BewaarScore(pad_, Resultaat{QStringLiteral("ZOË"), 3, 3, 8}));
        QVERIFY(BewaarScore(pad_, Resultaat{QStringLiteral("ZOË"), 4, 3, 10}));
        QCOMPARE(inhoud(pad_), regels("ZO\xC3\x8B", 4, 3, 10) + regels("ANNA", 20, 4, 9) +
                                   regels("ZO\xC3\x8B", 3, 3, 8) + regels("B", 9, 3, 7) + regels("C", 8, 5, 7));
    }

    void ontbrekendBestand()
    {
        QCOMPARE(leesScores(pad_), QList<Resultaat>(5));
        QVERIFY(!BewaarScore(pad_, Resultaat{QStringLiteral("ANNA"), 1, 4, 0}));
        QVERIFY(!QFile::exists(pad_));
        QVERIFY(BewaarScore(pad_, Resultaat{QStringLiteral("ANNA"), 1, 4, 1}));
        QCOMPARE(inhoud(pad_), regels("ANNA", 1, 4, 1) + leegResultaat.repeated(4));
    }

    // A damaged file never stops a result from being recorded; what can be read of it stays.
    void slechtBestandWordtHersteld_data()
    {
        QTest::addColumn<QByteArray>("bestand");
        QTest::addColumn<QByteArray>("daarna");
        const QByteArray nieuw = regels("NIEUW", 2, 4, 5);
        QTest::newRow("leeg") << QByteArray() << nieuw + leegResultaat.repeated(4);
        // BOB's points line is missing: 0 points, so the exchange loop may drop him among the empty rows.
        QTest::newRow("7 regels") << QByteArray("ANNA\r\n 3 \r\n 4 \r\n 9 \r\nBOB\r\n 2 \r\n 5 \r\n")
                                  << regels("ANNA", 3, 4, 9) + nieuw + leegResultaat.repeated(3);
        QTest::newRow("abc als punten") << regels("ANNA", 3, 4, 9) + "BOB\r\n 2 \r\n 5 \r\nabc\r\n" +
                                               regels("CARLA", 1, 3, 1) + leegResultaat.repeated(2)
                                        << regels("ANNA", 3, 4, 9) + nieuw + regels("CARLA", 1, 3, 1) +
                                               leegResultaat.repeated(2);
        QTest::newRow("rommel") << QByteArray("\x01\xFF\xFE\x00\x80junk\x7F", 10).repeated(400)
                                << nieuw + leegResultaat.repeated(4);
        QTest::newRow("regels na de twintigste")
            << voorbeeld() + regels("ZEVEN", 1, 3, 99)
            << regels("ANNA", 20, 4, 9) + regels("C", 8, 5, 7) + regels("B", 9, 3, 7) + nieuw + regels("DIRK", 4, 4, 3);
    }
    void slechtBestandWordtHersteld()
    {
        QFETCH(QByteArray, bestand);
        QFETCH(QByteArray, daarna);
        QVERIFY(schrijf(pad_, bestand));
        QVERIFY(BewaarScore(pad_, Resultaat{QStringLiteral("NIEUW"), 2, 4, 5}));
        QCOMPARE(inhoud(pad_), daarna);
    }

    // Where the file cannot be read or written, the call returns false and the old bytes stay.
    void nietSchrijfbaar_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::newRow("map alleen-lezen") << "map";
        QTest::newRow("bestand onleesbaar") << "onleesbaar";
        QTest::newRow("schijf vol halverwege") << "vol";
        QTest::newRow("map ontbreekt") << "geenmap";
        QTest::newRow("pad is een map") << "ismap";
    }
    void nietSchrijfbaar()
    {
        QFETCH(QString, geval);
        if ((geval == QLatin1String("map") || geval == QLatin1String("onleesbaar")) && alsRoot)
            QSKIP("file permissions do not hold for root");

        QString pad = pad_;
        QByteArray voor = voorbeeld();
        if (geval == QLatin1String("geenmap")) {
            pad = map_.filePath(QStringLiteral("Data/Rekenuil.sco"));
            voor = "<ontbreekt>";
        } else if (geval == QLatin1String("ismap")) {
            QVERIFY(QDir(map_.path()).mkdir(QStringLiteral("Rekenuil.sco")));
            voor = "<ontbreekt>";
        } else {
            QVERIFY(schrijf(pad, voor));
        }
        const QFileDevice::Permissions mapRechten = QFile::permissions(map_.path());
        if (geval == QLatin1String("map"))
            QFile::setPermissions(map_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (geval == QLatin1String("onleesbaar"))
            QFile::setPermissions(pad, QFileDevice::WriteOwner);

        bool geschreven = true;
        {
            std::optional<SchijfVol> vol;
            if (geval == QLatin1String("vol"))
                vol.emplace(40);
            geschreven = BewaarScore(pad, Resultaat{QStringLiteral("NIEUW"), 6, 5, 50});
        }
        QFile::setPermissions(map_.path(), mapRechten);
        QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        QVERIFY(!geschreven);
        QCOMPARE(inhoud(pad), voor);
        // No half-written copy is left beside it.
        QStringList over = QDir(map_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        QVERIFY2(over.size() <= 1, qPrintable(over.join(QLatin1Char(' '))));
    }

    // Only a regular file of its own is ever written: through a link or into a special file the
    // save would destroy another file (as root a system file) or hang the game. What can be read is
    // read; nothing at the path or behind it changes, and no file is left beside it.
    void nietsDanEenGewoonBestand_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::addColumn<QList<Resultaat>>("gelezen");
        const QList<Resultaat> voorbeeldRij{
            {"ANNA", 20, 4, 9}, {"B", 9, 3, 7}, {"C", 8, 5, 7}, {"DIRK", 4, 4, 3}, {"EMMA", 1, 3, 1}};
        QTest::newRow("link naar een bestand buiten de map") << "link" << voorbeeldRij;
        QTest::newRow("link die nergens heen wijst") << "dood" << QList<Resultaat>(5);
        QTest::newRow("link naar een link") << "linklink" << voorbeeldRij;
        QTest::newRow("FIFO") << "fifo" << QList<Resultaat>(5);
        QTest::newRow("link naar een FIFO") << "linkfifo" << QList<Resultaat>(5);
        QTest::newRow("map") << "map" << QList<Resultaat>(5);
        // A parent locks the table with chmod 444; root may write it, but does not.
        QTest::newRow("alleen-lezen tabel") << "slot" << voorbeeldRij;
        QTest::newRow("alleen-lezen voor de eigenaar") << "slot200" << voorbeeldRij;
    }
    void nietsDanEenGewoonBestand()
    {
        QFETCH(QString, geval);
        const QString doel = elders_.filePath(QStringLiteral("systeem.conf"));
        if (geval == "link" || geval == "linklink" || geval == "slot" || geval == "slot200")
            QVERIFY(schrijf(geval.startsWith("slot") ? pad_ : doel, voorbeeld()));
        if (geval == "link" || geval == "dood")
            QVERIFY(QFile::link(doel, pad_));
        if (geval == "linklink") {
            QVERIFY(QFile::link(doel, elders_.filePath(QStringLiteral("tussen"))));
            QVERIFY(QFile::link(elders_.filePath(QStringLiteral("tussen")), pad_));
        }
        if (geval == "fifo")
            QVERIFY(maakFifo(pad_));
        if (geval == "linkfifo") {
            QVERIFY(maakFifo(doel));
            QVERIFY(QFile::link(doel, pad_));
        }
        if (geval == "map")
            QVERIFY(QDir(map_.path()).mkdir(QStringLiteral("Rekenuil.sco")));
        if (geval == "slot")
            QVERIFY(
                QFile::setPermissions(pad_, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        if (geval == "slot200")
            QVERIFY(
                QFile::setPermissions(pad_, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup));
        const QString padVoor = soort(pad_);
        const QString doelVoor = soort(doel);
        const QByteArray inhoudVoor = inhoud(doel);
        const QStringList mapVoor = lijst(map_.path());
        const QStringList eldersVoor = lijst(elders_.path());

        const Waakhond waakhond;
        QVERIFY(!BewaarScore(pad_, Resultaat{QStringLiteral("NIEUW"), 6, 5, 50}));
        QTEST(leesScores(pad_), "gelezen");

        QCOMPARE(soort(pad_), padVoor);
        QCOMPARE(soort(doel), doelVoor);
        QCOMPARE(inhoud(doel), inhoudVoor);
        if (geval.startsWith("slot"))
            QCOMPARE(inhoud(pad_), voorbeeld());
        QCOMPARE(lijst(map_.path()), mapVoor);
        QCOMPARE(lijst(elders_.path()), eldersVoor);
    }

    // A save killed at its rename leaves its new file behind; the next save clears such files away,
    // but no file that might be someone else's or still being written.
    void restenVanAfgebrokenBewaren()
    {
        QVERIFY(schrijf(pad_, voorbeeld()));
        const QString map = map_.path() + QLatin1Char('/');
        const QString buiten = elders_.filePath(QStringLiteral("ander"));
        QVERIFY(schrijf(buiten, "van een ander"));
        QVERIFY(maakRest(map + "Rekenuil.sco.a1B2c3", 3600));
        QVERIFY(maakRest(map + "Rekenuil.sco.ZZZZZZ", 120));
        const QStringList blijven{
            "Rekenuil.sco.Nu1234",  // new: another instance may be writing it now
            "Rekenuil.sco.abc",     // not six characters
            "Rekenuil.sco.ab-d_f",  // not letters and digits
            "Rekenuil.sco.a1B2c3x", // one too many
            "Rekenuil.scoXa1B2c3",  // no dot
            "Ander.sco.a1B2c3",     // another name
            "Rekenuil.sco.Map123",  // a folder
            "Rekenuil.sco.Lnk123",  // a link to a file elsewhere
            "Rekenuil.sco.Van123",  // somebody else's
        };
        QVERIFY(maakRest(map + "Rekenuil.sco.Nu1234", 0));
        for (const char* naam : {"Rekenuil.sco.abc", "Rekenuil.sco.ab-d_f", "Rekenuil.sco.a1B2c3x",
                                 "Rekenuil.scoXa1B2c3", "Ander.sco.a1B2c3"})
            QVERIFY(maakRest(map + naam, 3600));
        QVERIFY(QDir(map_.path()).mkdir("Rekenuil.sco.Map123"));
        QVERIFY(QFile::link(buiten, map + "Rekenuil.sco.Lnk123"));
        QVERIFY(maakRest(map + "Rekenuil.sco.Van123", 3600));
        const bool vreemd =
            alsRoot && ::chown(QFile::encodeName(map + "Rekenuil.sco.Van123").constData(), 65534, 65534) == 0;
        if (!vreemd)
            QFile::remove(map + "Rekenuil.sco.Van123");

        QVERIFY(BewaarScore(pad_, Resultaat{QStringLiteral("NIEUW"), 6, 5, 50}));
        QStringList verwacht = blijven;
        if (!vreemd)
            verwacht.removeAll("Rekenuil.sco.Van123");
        verwacht << "Rekenuil.sco";
        verwacht.sort();
        QStringList over = lijst(map_.path());
        over.sort();
        QCOMPARE(over.join(" "), verwacht.join(" "));
        QCOMPARE(inhoud(buiten), QByteArray("van een ander"));
        QCOMPARE(leesScores(pad_).first(), (Resultaat{QStringLiteral("NIEUW"), 6, 5, 50}));
    }

    // The new table keeps the old one's permissions, and a table root saves for a user stays the user's.
    void rechtenEnEigenaarBlijven()
    {
        QVERIFY(schrijf(pad_, voorbeeld()));
        QVERIFY(QFile::setPermissions(pad_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        if (alsRoot)
            QCOMPARE(::chown(QFile::encodeName(pad_).constData(), 65534, 65534), 0);
        const QString voor = soort(pad_);
        const Stempel oud = stempel(pad_);
        QVERIFY(BewaarScore(pad_, Resultaat{QStringLiteral("NIEUW"), 6, 5, 50}));
        QCOMPARE(soort(pad_), voor);
        QVERIFY(!(stempel(pad_) == oud)); // a new file took the name
        QCOMPARE(lijst(map_.path()), QStringList{"Rekenuil.sco"});
    }
};

QTEST_GUILESS_MAIN(TestScoreBestand)
#include "tst_scorebestand.moc"
