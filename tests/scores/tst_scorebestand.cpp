// The score file on disk: when it is rewritten, what it holds afterwards, and bad files.
#include "ScoreBestand.h"
#include "ScoreBestandKit.h"

#include <QDirIterator>

#include <csignal>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

using namespace ScoreBestandKit;

namespace {
// Lets writes past `bytes` fail with EFBIG, as under a limit on file sizes, for as long as it lives.
class BestandsGrens {
public:
    explicit BestandsGrens(rlim_t bytes)
    {
        oudSignaal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &oud_);
        rlimit nieuw = oud_;
        nieuw.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &nieuw);
    }
    ~BestandsGrens()
    {
        setrlimit(RLIMIT_FSIZE, &oud_);
        std::signal(SIGXFSZ, oudSignaal_);
    }

private:
    rlimit oud_{};
    void (*oudSignaal_)(int);
};

// A disk of one page (4 KiB) of its own, mounted where this test program alone sees it, so that
// nothing stays mounted should the test die. Needs root.
class KleineSchijf {
public:
    explicit KleineSchijf(const QString& map) : map_(QFile::encodeName(map))
    {
        klaar_ = QDir().mkpath(map) && ::unshare(CLONE_NEWNS) == 0 &&
                 ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                 ::mount("tmpfs", map_.constData(), "tmpfs", 0, "size=4k,mode=0755") == 0;
    }
    ~KleineSchijf()
    {
        if (klaar_)
            ::umount2(map_.constData(), MNT_DETACH);
    }
    bool klaar() const { return klaar_; }
    bool alleenLezen() { return ::mount("tmpfs", map_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    QByteArray map_;
    bool klaar_ = false;
};

// Everything under a folder, hidden files included, as paths relative to it.
QStringList alles(const QString& map)
{
    QStringList uit;
    QDirIterator it(map, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        uit << QDir(map).relativeFilePath(it.next());
    uit.sort();
    return uit;
}
} // namespace

class TstScoreBestand : public QObject {
    Q_OBJECT

private:
    Mappen m_;
    QTemporaryDir& map_ = m_.map;
    const QString& pad_ = m_.pad;

private Q_SLOTS:
    void init() { QVERIFY(m_.leeg()); }

    void schrijftVolgordeInBestandsvorm()
    {
        QVERIFY(schrijf(pad_, voorbeeld()));
        QCOMPARE(BewaarScore(pad_, Resultaat{QStringLiteral("NIEUW"), 6, 5, 4}), bewaard);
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
        QCOMPARE(BewaarScore(pad_, Resultaat{QStringLiteral("ZOË"), 1, 3, punten}), nietNodig);
        QCOMPARE(inhoud(pad_), bestand);
        QVERIFY(stempel(pad_) == voor);
    }

    void tweeOpEenRij()
    {
        QVERIFY(schrijf(pad_, voorbeeld()));
        QCOMPARE(BewaarScore(pad_, Resultaat{QStringLiteral("ZOË"), 3, 3, 8}), bewaard);
        QCOMPARE(BewaarScore(pad_, Resultaat{QStringLiteral("ZOË"), 4, 3, 10}), bewaard);
        QCOMPARE(inhoud(pad_), regels("ZO\xC3\x8B", 4, 3, 10) + regels("ANNA", 20, 4, 9) +
                                   regels("ZO\xC3\x8B", 3, 3, 8) + regels("B", 9, 3, 7) + regels("C", 8, 5, 7));
    }

    void ontbrekendBestand()
    {
        QCOMPARE(leesScores(pad_), QList<Resultaat>(5));
        QCOMPARE(BewaarScore(pad_, Resultaat{QStringLiteral("ANNA"), 1, 4, 0}), nietNodig);
        QVERIFY(!QFile::exists(pad_));
        QCOMPARE(BewaarScore(pad_, Resultaat{QStringLiteral("ANNA"), 1, 4, 1}), bewaard);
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
        QCOMPARE(BewaarScore(pad_, Resultaat{QStringLiteral("NIEUW"), 2, 4, 5}), bewaard);
        QCOMPARE(inhoud(pad_), daarna);
    }

    // Where the table cannot be read or written, the save says why in a sentence a parent
    // understands, and leaves everything as it was, with nothing beside it.
    void nietSchrijfbaar_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::addColumn<QString>("reden");
        const auto rij = [](const char* naam, const char* geval, const char* reden) {
            QTest::newRow(naam) << QString::fromLatin1(geval) << QString::fromUtf8(reden);
        };
        // Also for root, who could write in it.
        rij("map alleen-lezen", "map", "In de map van het scorebestand mag niets worden veranderd.");
        rij("bestand onleesbaar", "onleesbaar", "Reken-uil mag het scorebestand niet lezen.");
        rij("schijf vol", "vol", "De schijf is vol.");
        rij("schijf alleen-lezen", "ro", "De schijf met het scorebestand kan alleen gelezen worden.");
        rij("bestand mag niet groeien", "groot", "Het scorebestand wordt groter dan is toegestaan.");
        rij("map ontbreekt", "geenmap", "De map voor het scorebestand bestaat niet.");
        // XDG_DATA_HOME naming a file.
        rij("bestand waar een map hoort", "bestandalsmap",
            "Waar de map voor het scorebestand hoort, staat een bestand.");
        rij("pad is een map", "ismap", "Op de plaats van het scorebestand staat een map.");
        rij("geen thuismap", "geenthuis", "Er is geen thuismap om de scores in te bewaren.");
    }
    void nietSchrijfbaar()
    {
        QFETCH(QString, geval);
        QFETCH(QString, reden);
        if (geval == QLatin1String("onleesbaar") && alsRoot)
            QSKIP("root reads a file without read permission");

        QString pad = pad_;
        std::optional<KleineSchijf> schijf;
        if (geval == QLatin1String("vol") || geval == QLatin1String("ro")) {
            schijf.emplace(map_.filePath(QStringLiteral("schijf")));
            if (!schijf->klaar())
                QSKIP("mounting a small disk needs root");
            pad = map_.filePath(QStringLiteral("schijf/Rekenuil.sco"));
        } else if (geval == QLatin1String("geenmap")) {
            pad = map_.filePath(QStringLiteral("Data/Rekenuil.sco"));
        } else if (geval == QLatin1String("bestandalsmap")) {
            QVERIFY(schrijf(map_.filePath(QStringLiteral("gegevens")), "een bestand"));
            pad = map_.filePath(QStringLiteral("gegevens/rekenuil/Rekenuil.sco"));
        } else if (geval == QLatin1String("ismap")) {
            QVERIFY(QDir(map_.path()).mkdir(QStringLiteral("Rekenuil.sco")));
        } else if (geval == QLatin1String("geenthuis")) {
            pad.clear();
        }
        if (schijf || geval == QLatin1String("map") || geval == QLatin1String("onleesbaar") ||
            geval == QLatin1String("groot"))
            QVERIFY(schrijf(pad, voorbeeld()));
        if (geval == QLatin1String("ro"))
            QVERIFY(schijf->alleenLezen());
        const QByteArray voor = inhoud(pad);
        const QStringList overal = alles(map_.path());

        const QFileDevice::Permissions mapRechten = QFile::permissions(map_.path());
        if (geval == QLatin1String("map"))
            QFile::setPermissions(map_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (geval == QLatin1String("onleesbaar"))
            QFile::setPermissions(pad, QFileDevice::WriteOwner);
        BewaarUitslag uitslag = bewaard;
        {
            std::optional<BestandsGrens> grens;
            if (geval == QLatin1String("groot"))
                grens.emplace(40);
            uitslag = BewaarScore(pad, Resultaat{QStringLiteral("NIEUW"), 6, 5, 50});
        }
        QFile::setPermissions(map_.path(), mapRechten);
        if (geval == QLatin1String("onleesbaar"))
            QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        QCOMPARE(uitslag, mislukt(reden.toUtf8().constData()));
        QCOMPARE(inhoud(pad), voor);
        // No half-written copy is left beside it, not even a hidden one.
        QCOMPARE(alles(map_.path()), overal);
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
        QCOMPARE(BewaarScore(pad_, Resultaat{QStringLiteral("NIEUW"), 6, 5, 50}), bewaard);
        QCOMPARE(soort(pad_), voor);
        QVERIFY(!(stempel(pad_) == oud)); // a new file took the name
        QCOMPARE(lijst(map_.path()), QStringList{"Rekenuil.sco"});
    }
};

QTEST_GUILESS_MAIN(TstScoreBestand)
#include "tst_scorebestand.moc"
