// The score file where something else than a table of its own lies at its path: links, FIFOs,
// folders, locked tables, and the files that cut-off saves left behind.
#include "ScoreBestand.h"
#include "ScoreBestandKit.h"

#include <QDateTime>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace ScoreBestandKit;

namespace {
bool maakFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Makes a file look as last written so many seconds ago.
bool verouder(const QString& path, qint64 secondenOud)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(-secondenOud), QFileDevice::FileModificationTime);
}

// A file of the right name and age to be left over from a save that was cut off.
bool maakRest(const QString& path, qint64 secondenOud)
{
    return schrijf(path, "half") && verouder(path, secondenOud);
}

// Ends the test program when a step that must not wait still runs after 20 s.
struct Waakhond {
    Waakhond() { ::alarm(20); }
    ~Waakhond() { ::alarm(0); }
};
} // namespace

class TstScoreBestandVreemd : public QObject {
    Q_OBJECT

private:
    Mappen m_;
    QTemporaryDir& map_ = m_.map;
    QTemporaryDir& elders_ = m_.elders;
    const QString& pad_ = m_.pad;

private Q_SLOTS:
    void init() { QVERIFY(m_.leeg()); }

    // Only a regular file of its own is ever written: through a link or into a special file the
    // save would destroy another file (as root a system file) or hang the game. What can be read is
    // read; nothing at the path or behind it changes, and no file is left beside it.
    void nietsDanEenGewoonBestand_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::addColumn<QList<Resultaat>>("gelezen");
        QTest::addColumn<QString>("reden");
        const QList<Resultaat> voorbeeldRij{
            {"ANNA", 20, 4, 9}, {"B", 9, 3, 7}, {"C", 8, 5, 7}, {"DIRK", 4, 4, 3}, {"EMMA", 1, 3, 1}};
        const QString link = QStringLiteral(
            "Het scorebestand is een koppeling naar een ander bestand, en daarin schrijft Reken-uil niet.");
        const QString bijzonder =
            QStringLiteral("Op de plaats van het scorebestand staat iets anders dan een gewoon bestand.");
        const QString slot = QStringLiteral("Het scorebestand mag niet worden veranderd.");
        QTest::newRow("link naar een bestand buiten de map") << "link" << voorbeeldRij << link;
        QTest::newRow("link die nergens heen wijst") << "dood" << QList<Resultaat>(5) << link;
        QTest::newRow("link naar een link") << "linklink" << voorbeeldRij << link;
        QTest::newRow("FIFO") << "fifo" << QList<Resultaat>(5) << bijzonder;
        QTest::newRow("link naar een FIFO") << "linkfifo" << QList<Resultaat>(5) << bijzonder;
        QTest::newRow("map") << "map" << QList<Resultaat>(5)
                             << QStringLiteral("Op de plaats van het scorebestand staat een map.");
        // A parent locks the table with chmod 444; root may write it, but does not.
        QTest::newRow("alleen-lezen tabel") << "slot" << voorbeeldRij << slot;
        QTest::newRow("alleen-lezen voor de eigenaar") << "slot200" << voorbeeldRij << slot;
    }
    void nietsDanEenGewoonBestand()
    {
        QFETCH(QString, geval);
        QFETCH(QString, reden);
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
        QCOMPARE(BewaarScore(pad_, Resultaat{QStringLiteral("NIEUW"), 6, 5, 50}), mislukt(reden.toUtf8().constData()));
        QTEST(leesScores(pad_), "gelezen");

        QCOMPARE(soort(pad_), padVoor);
        QCOMPARE(soort(doel), doelVoor);
        QCOMPARE(inhoud(doel), inhoudVoor);
        if (geval.startsWith("slot"))
            QCOMPARE(inhoud(pad_), voorbeeld());
        QCOMPARE(lijst(map_.path()), mapVoor);
        QCOMPARE(lijst(elders_.path()), eldersVoor);
    }

    // A cut-off save leaves its new file behind, under a name only this program gives; a later save
    // clears such files away, but no file a parent keeps beside the table, nor one that might be
    // someone else's or still being written.
    void restenVanAfgebrokenBewaren()
    {
        QVERIFY(schrijf(pad_, voorbeeld()));
        const QString map = map_.path() + QLatin1Char('/');
        const QString buiten = elders_.filePath(QStringLiteral("ander"));
        QVERIFY(schrijf(buiten, "van een ander") && verouder(buiten, 24 * 3600));
        QVERIFY(maakRest(map + ".Rekenuil.sco.rekenuil-bewaren.0123456789ab", 2 * 3600));
        QVERIFY(maakRest(map + ".Rekenuil.sco.rekenuil-bewaren.ffffffffffff", 24 * 3600));
        const QStringList blijven{
            "Rekenuil.sco.backup", // a parent's own copies
            "Rekenuil.sco.kopie1",
            "Rekenuil.sco.2024ok",
            "Rekenuil.sco.a1B2c3",
            ".Rekenuil.sco.rekenuil-bewaren.00000000000a",  // half an hour: a save might still be writing it
            ".Rekenuil.sco.rekenuil-bewaren.0123456789AB",  // capitals
            ".Rekenuil.sco.rekenuil-bewaren.0123456789a",   // one digit short
            ".Rekenuil.sco.rekenuil-bewaren.0123456789abc", // one digit too many
            "Rekenuil.sco.rekenuil-bewaren.0123456789ab",   // not hidden
            ".Ander.sco.rekenuil-bewaren.0123456789ab",     // another table's
            ".Rekenuil.sco.rekenuil-bewaren.0000000000d1",  // a folder
            ".Rekenuil.sco.rekenuil-bewaren.0000000000e1",  // a link to a file elsewhere
            ".Rekenuil.sco.rekenuil-bewaren.0000000000f1",  // somebody else's
        };
        for (const QString& naam : blijven)
            QVERIFY(maakRest(map + naam, naam.endsWith("00a") ? 30 * 60 : 24 * 3600));
        const QString mapNaam = map + ".Rekenuil.sco.rekenuil-bewaren.0000000000d1";
        const QString linkNaam = map + ".Rekenuil.sco.rekenuil-bewaren.0000000000e1";
        const QString vanNaam = map + ".Rekenuil.sco.rekenuil-bewaren.0000000000f1";
        QVERIFY(QFile::remove(mapNaam) && QDir().mkdir(mapNaam));
        QVERIFY(QFile::remove(linkNaam) && QFile::link(buiten, linkNaam));
        const bool vreemd = alsRoot && ::chown(QFile::encodeName(vanNaam).constData(), 65534, 65534) == 0;
        if (!vreemd)
            QFile::remove(vanNaam);

        QCOMPARE(BewaarScore(pad_, Resultaat{QStringLiteral("NIEUW"), 6, 5, 50}), bewaard);
        QStringList verwacht = blijven;
        if (!vreemd)
            verwacht.removeAll(QFileInfo(vanNaam).fileName());
        verwacht << "Rekenuil.sco";
        verwacht.sort();
        QStringList over = lijst(map_.path());
        over.sort();
        QCOMPARE(over.join(" "), verwacht.join(" "));
        QCOMPARE(inhoud(buiten), QByteArray("van een ander"));
        QCOMPARE(leesScores(pad_).first(), (Resultaat{QStringLiteral("NIEUW"), 6, 5, 50}));
    }

    // A save killed while it writes leaves the old table whole and its new file beside it, which
    // the first save after it no longer runs removes.
    void bewarenGestoptTijdensSchrijven()
    {
        QVERIFY(schrijf(pad_, voorbeeld()));
        const pid_t kind = ::fork();
        if (kind == 0) {
            // The file size limit kills the process at its write, as a power cut would stop it.
            const rlimit geenKern{0, 0}, grens{40, 40};
            ::setrlimit(RLIMIT_CORE, &geenKern);
            ::setrlimit(RLIMIT_FSIZE, &grens);
            std::signal(SIGXFSZ, SIG_DFL);
            BewaarScore(pad_, Resultaat{QStringLiteral("NIEUW"), 6, 5, 50});
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
        QCOMPARE(inhoud(pad_), voorbeeld());
        QStringList rest = lijst(map_.path());
        rest.removeOne(QStringLiteral("Rekenuil.sco"));
        QCOMPARE(rest.size(), 1);
        const QString achtergelaten = map_.filePath(rest.first());
        QCOMPARE(inhoud(achtergelaten).size(), 40);

        // Just now it may still be another save's.
        QCOMPARE(BewaarScore(pad_, Resultaat{QStringLiteral("EERSTE"), 7, 5, 60}), bewaard);
        QVERIFY(QFileInfo::exists(achtergelaten));
        QVERIFY(verouder(achtergelaten, 2 * 3600));
        QCOMPARE(BewaarScore(pad_, Resultaat{QStringLiteral("TWEEDE"), 8, 5, 70}), bewaard);
        QCOMPARE(lijst(map_.path()), QStringList{"Rekenuil.sco"});
        QCOMPARE(leesScores(pad_).first().naam, QStringLiteral("TWEEDE"));
    }
};

QTEST_GUILESS_MAIN(TstScoreBestandVreemd)
#include "tst_scorebestand_vreemd.moc"
