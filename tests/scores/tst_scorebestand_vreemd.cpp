// The score file where something else than a table of its own lies at its path: links, FIFOs,
// folders, locked tables, and the files that cut-off saves left behind.
#include "ScoreBestand.h"
#include "ScoreBestandKit.h"

#include <QDateTime>

using namespace ScoreBestandKit;

namespace {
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

class TestScoreBestandVreemd : public QObject {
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
};

QTEST_GUILESS_MAIN(TestScoreBestandVreemd)
#include "tst_scorebestand_vreemd.moc"
