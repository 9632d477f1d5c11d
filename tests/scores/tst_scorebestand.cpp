// The score file on disk: when it is rewritten, what it holds afterwards, and bad files.
#include "ScoreBestand.h"
#include "ScoreBestandKit.h"

#include <csignal>
#include <optional>
#include <sys/resource.h>

using namespace ScoreBestandKit;

namespace {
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

} // namespace

class TestScoreBestand : public QObject {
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
