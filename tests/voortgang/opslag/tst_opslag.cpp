/*
 * Drives Schrijver, Opslag and Wisser against real SQLite files and checks the result from
 * outside, through separate queries and the raw bytes. A Schrijver lives in a block of its own,
 * and meldingen_ is read once that block has ended. init gives each test and data row an empty
 * folder for pad_, so files never meet between cases. The program also has a second role: with
 * SCHRIJF_VOORTGANG set, main skips the tests and writes answers, which is how
 * tweeProgrammasTegelijk gets two real processes on one file.
 */
#include "Computer.h"
#include "OefenStart.h"
#include "OpslagKit.h"
#include "Schatting.h"
#include "Schrijver.h"
#include "Wisser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <sys/stat.h>
#include <unistd.h>

using namespace OpslagKit;

// The learning record's file: what lands in it, an older file upgraded, and every file that cannot
// be used, which must leave the game recording nothing and saying so once.
class TstOpslag : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void allesKomtErin();
    void onbruikbaar_data();
    void onbruikbaar();
    void beschadigd_data();
    void beschadigd();
    void eersteVersieWordtBijgewerkt();
    void tweedeVersieWordtBijgewerkt();
    void vijfdeVersieZonderModel();
    void nieuwereBlijftZoalsHetIs();
    void nietOns_data();
    void nietOns();
    void redenen_data();
    void redenen();
    void wissen_data();
    void wissen();
    void tweeProgrammasTegelijk();

private:
    // One temporary folder for the whole run, deleted with this object; pad_ and meldingen_ are
    // set anew by init.
    QTemporaryDir map_;
    QString pad_;
    QStringList meldingen_;
    // An older record, copied from its fixture, opened by the writer with one answer of `speler`.
    void bijwerken(const char* fixture, const QString& speler)
    {
        QVERIFY(QFile::copy(QStringLiteral(REKENUIL_SOURCE_DIR "/tests/voortgang/fixtures/") + QLatin1String(fixture),
                            pad_));
        // QFile::copy takes over the permissions too: from a read-only source tree the copy would
        // be read-only, which the writer refuses.
        QFile(pad_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            Schrijver s(pad_, melder());
            s.antwoord(OpslagKit::antwoord(speler, 1714557700000));
        }
        // An upgrade is silent: the callback must not have been called at all.
        QCOMPARE(meldingen_, QStringList());
        QCOMPARE(OpslagKit::lees(pad_, QStringLiteral("PRAGMA user_version")),
                 QStringList{QString::number(Opslag::versie)});
    }
    // The callback appends without a lock, so read or clear meldingen_ only after the Schrijver
    // that was given it is gone.
    Schrijver::Melder melder()
    {
        return [this](const QString& regel) { meldingen_ << regel; };
    }
    // The names in the record's folder, and the bytes of the file, as another program sees them.
    QStringList namen() const { return QDir(QFileInfo(pad_).path()).entryList(QDir::Files, QDir::Name); }
    // Empty when the file cannot be opened, which wissen relies on: the -wal file may not be
    // there.
    QByteArray inhoud(const QString& pad) const
    {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Only the writer puts a file aside: reading and wiping leave it as it is, name and bytes.
    void blijftLiggen(Opslag::Staat lezen)
    {
        // Names and bytes are taken first and compared after both a reading open and a wipe, so a
        // journal left beside the file counts as a change too. lezen is the state the open must
        // give; the wipe must fail whatever that state is, with a message that starts with the
        // path.
        const QStringList voor = namen();
        const QByteArray bytes = inhoud(pad_);
        Opslag o(pad_);
        QCOMPARE(o.open(Opslag::Modus::Lezen), lezen);
        const Wisser::Uitkomst w = Wisser::wis(pad_, QStringLiteral("ANNA"));
        QVERIFY(!w.gewist);
        QVERIFY2(w.melding.startsWith(pad_ + QLatin1Char(' ')), qPrintable(w.melding));
        QCOMPARE(namen(), voor);
        QCOMPARE(inhoud(pad_), bytes);
    }
};

// QtTest calls this before each test function and again before each data row. The folder is named
// after both, such as wissen-bezet, or allesKomtErin- where there is no data tag and
// currentDataTag gives null. The folder is made but not the file, so a test starts without a
// record.
void TstOpslag::init()
{
    const QString tag = QTest::currentDataTag() ? QString::fromLatin1(QTest::currentDataTag()) : QString();
    pad_ =
        map_.filePath(QStringLiteral("%1-%2/voortgang.sqlite").arg(QLatin1String(QTest::currentTestFunction()), tag));
    QDir().mkpath(QFileInfo(pad_).path());
    meldingen_.clear();
}

// Two answers, one sum and one session make four rows, so the check of keys further down expects 4
// distinct ids. MIN of the comparison is 1 only if each row bears this computer's name, and
// MAX(verzonden) is 0 only if none is marked as sent.
void TstOpslag::allesKomtErin()
{
    {
        Schrijver s(pad_, melder());
        // The number returned here ties the later end to this session.
        const int sessie = s.sessieBegin(1000, QStringLiteral("ANNA"), 4);
        // A wrong first try: 7 given where 6 is right.
        Antwoord a = antwoord(QStringLiteral("ANNA"), 1100, 2, false, true);
        a.eerste = true;
        s.antwoord(a);
        // The same object goes in again as the second try, so what is not set anew, such as the
        // column and onthouden_in, must come back unchanged in the second row.
        a.tijd = 1200;
        a.goed = true;
        a.gegeven = 6;
        a.eerste = false;
        s.antwoord(a);
        s.som(OpgelosteSom{1300, QStringLiteral("ANNA"), 4, 7, 1, 5000});
        s.sessieEinde(sessie, 1400);
    }
    QCOMPARE(meldingen_, QStringList());
    QCOMPARE(lees(pad_, QStringLiteral("SELECT tijd, speler, cijfers, kolom, plaats, onthouden_in, onthouden_uit,"
                                       " gegeven, juist, goed, ms, eerste FROM antwoord ORDER BY tijd")),
             (QStringList{"1100|ANNA|4|2|onder|1|0|7|6|0|1200|1", "1200|ANNA|4|2|onder|1|0|6|6|1|1200|0"}));
    QCOMPARE(lees(pad_, QStringLiteral("SELECT tijd, speler, cijfers, punten, fouten, ms FROM som")),
             QStringList{"1300|ANNA|4|7|1|5000"});
    QCOMPARE(lees(pad_, QStringLiteral("SELECT begin, einde, speler, cijfers FROM sessie")),
             QStringList{"1000|1400|ANNA|4"});
    QCOMPARE(lees(pad_, QStringLiteral("PRAGMA user_version")), QStringList{QString::number(Opslag::versie)});
    // Each row has a key of its own and this computer's name, and waits for a class database.
    QCOMPARE(lees(pad_, QStringLiteral("SELECT COUNT(DISTINCT id), MIN(computer = '%1'), MAX(verzonden) FROM"
                                       " (SELECT id, computer, verzonden FROM antwoord UNION ALL SELECT id, computer,"
                                       " verzonden FROM som UNION ALL SELECT id, computer, verzonden FROM sessie)")
                            .arg(Computer::sleutel())),
             QStringList{"4|1|0"});
    // WAL mode is stored in the file itself, so this separate connection sees what the writer
    // chose.
    QCOMPARE(lees(pad_, QStringLiteral("PRAGMA journal_mode")), QStringList{"wal"});
    // A child's answers are for this user alone.
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(pad_).constData(), &st), 0);
    // The mask drops the file type bits and keeps the rights of owner, group and others: 0600 is
    // read and write for the owner and nothing for the rest.
    QCOMPARE(st.st_mode & 0777, mode_t(0600));
}

void TstOpslag::onbruikbaar_data()
{
    // soort picks the obstacle that onbruikbaar builds; melding is how the one message must end.
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("melding");
    QTest::newRow("link") << "link"
                          << "is een symbolische koppeling";
    QTest::newRow("link als logboek") << "wal-link"
                                      << "-wal is een symbolische koppeling";
    QTest::newRow("fifo") << "fifo"
                          << "is geen gewoon bestand";
    QTest::newRow("map") << "map"
                         << "is geen gewoon bestand";
    QTest::newRow("alleen-lezen") << "alleen-lezen"
                                  << "is alleen-lezen";
    QTest::newRow("map alleen-lezen") << "map alleen-lezen"
                                      << "is alleen-lezen";
}

void TstOpslag::onbruikbaar()
{
    QFETCH(QString, soort);
    QFETCH(QString, melding);
    const QByteArray pad = QFile::encodeName(pad_);
    // The target lies outside the row's own folder, so the count of entries at the end does not
    // include it. It is a version 1 file, which a writer following the link would upgrade and so
    // change.
    const QString doel = map_.filePath(QStringLiteral("doel-") + soort);
    QFile::copy(QStringLiteral(REKENUIL_SOURCE_DIR "/tests/voortgang/fixtures/voortgang-v1.sqlite"), doel);
    QFile(doel).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray voor = [&] {
        QFile f(doel);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QString map = QFileInfo(pad_).path();
    // Each branch puts one obstacle at pad_, or at the journal's name beside it; the last one
    // takes away the right to write in the folder itself. A fifo has to be recognised before it is
    // opened, since opening one can wait without end for the other side.
    if (soort == QLatin1String("link"))
        QVERIFY(QFile::link(doel, pad_));
    else if (soort == QLatin1String("wal-link"))
        QVERIFY(QFile::link(doel, pad_ + QStringLiteral("-wal")));
    else if (soort == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(pad.constData(), 0600), 0);
    else if (soort == QLatin1String("map"))
        QVERIFY(QDir().mkdir(pad_));
    else if (soort == QLatin1String("alleen-lezen")) {
        QVERIFY(QFile::copy(doel, pad_));
        QVERIFY(QFile(pad_).setPermissions(QFile::ReadOwner));
    } else
        QVERIFY(QFile(map).setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    {
        // The first answer meets the obstacle, and waiting for it lets neemtOp tell the outcome.
        // The second is dropped without another word, which the count of one message below shows.
        Schrijver s(pad_, melder());
        s.antwoord(antwoord(QStringLiteral("ANNA"), 1000));
        s.wachtTotGeschreven();
        QVERIFY(!s.neemtOp());
        s.antwoord(antwoord(QStringLiteral("ANNA"), 2000));
    }
    QFile(map).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(meldingen_.size(), 1);
    QVERIFY2(meldingen_.at(0).startsWith(QStringLiteral("de voortgang wordt niet bijgehouden: ")) &&
                 meldingen_.at(0).endsWith(melding),
             qPrintable(meldingen_.at(0)));
    // Nothing was written through the link, or beside what lay there.
    QFile na(doel);
    QVERIFY(na.open(QIODevice::ReadOnly));
    QCOMPARE(na.readAll(), voor);
    // QDir::System is needed for the fifo to be listed. The obstacle itself is the one entry; for
    // wal-link that means no database was made beside the link.
    QCOMPARE(QDir(map).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(),
             soort == QLatin1String("map alleen-lezen") ? 0 : 1);
}

void TstOpslag::beschadigd_data()
{
    QTest::addColumn<QByteArray>("inhoud");
    // Text of some ten thousand bytes without SQLite's header, so even a reading open finds the
    // damage.
    QTest::newRow("geen databank") << QByteArray("Dit is geen databank, maar een boodschappenlijstje.\n").repeated(200);
    QFile v1(QStringLiteral(REKENUIL_SOURCE_DIR "/tests/voortgang/fixtures/voortgang-v1.sqlite"));
    QVERIFY(v1.open(QIODevice::ReadOnly));
    // The first 4096 bytes, with header and schema, stay whole, so the file still opens as a
    // version 1 record and the damage shows only when rows are touched. The noise is the same on
    // each run: bytes 3, 10, 17 and so on.
    QByteArray kapot = v1.readAll();
    // The pages after the header (the tables' own pages) overwritten with noise.
    for (qsizetype i = 4096; i < kapot.size(); ++i)
        kapot[i] = char(i * 7 + 3);
    QTest::newRow("bladzijden kapot") << kapot;
}

void TstOpslag::beschadigd()
{
    QFETCH(QByteArray, inhoud);
    {
        QFile f(pad_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    // Where only the table pages are broken, the open succeeds and it is the wipe that runs into
    // the damage.
    if (QByteArray(QTest::currentDataTag()) != "geen databank")
        blijftLiggen(Opslag::Staat::Ok); // reading checks the schema alone
    else
        blijftLiggen(Opslag::Staat::Beschadigd);
    {
        Schrijver s(pad_, melder());
        s.antwoord(antwoord(QStringLiteral("ANNA"), 1000));
    }
    const QStringList apart =
        QDir(QFileInfo(pad_).path()).entryList({QStringLiteral("voortgang.sqlite.beschadigd-*")}, QDir::Files);
    QCOMPARE(apart.size(), 1);
    // The new name ends in a moment in UTC, such as 20260331T120000Z.
    QVERIFY2(QRegularExpression(QStringLiteral("^voortgang\\.sqlite\\.beschadigd-\\d{8}T\\d{6}Z$"))
                 .match(apart.at(0))
                 .hasMatch(),
             qPrintable(apart.at(0)));
    // The file is moved as it was: the broken version 1 record may show no trace of a started
    // upgrade.
    QFile bewaard(QFileInfo(pad_).dir().filePath(apart.at(0)));
    QVERIFY(bewaard.open(QIODevice::ReadOnly));
    QCOMPARE(bewaard.readAll(), inhoud);
    QCOMPARE(meldingen_.size(), 1);
    QVERIFY(meldingen_.at(0).contains(QStringLiteral("een nieuwe voortgang is begonnen")));
    // The answer that ran into the damage is not lost; it is the first row of the new record.
    QCOMPARE(lees(pad_, QStringLiteral("SELECT speler, tijd FROM antwoord")), QStringList{"ANNA|1000"});
}

// In the rows below, ANNA's wrong answer in column 2 makes her next two there 0 in eerste. Her
// wrong one in column 3 does the same to her later right one, although BOB's answer in column 3
// lies between and counts as a first: the tries are followed for each child apart.
void TstOpslag::eersteVersieWordtBijgewerkt()
{
    bijwerken("voortgang-v1.sqlite", QStringLiteral("ANNA"));
    // A failed check inside bijwerken returns from that helper alone, so the failure has to be
    // looked up here before going on.
    if (QTest::currentTestFailed())
        return;
    // The old rows stay; an answer that continues a wrong one for the same mark is no first answer.
    QCOMPARE(lees(pad_, QStringLiteral("SELECT speler, kolom, goed, eerste FROM antwoord ORDER BY tijd")),
             (QStringList{"ANNA|2|0|1", "ANNA|2|0|0", "ANNA|2|1|0", "ANNA|1|1|1", "ANNA|3|0|1", "BOB|3|1|1",
                          "ANNA|3|1|0", "ANNA|1|1|1"}));
    QCOMPARE(lees(pad_, QStringLiteral("SELECT tijd, speler, cijfers, punten, fouten, ms FROM som")),
             QStringList{"1714557606000|ANNA|3|2|3|9000"});
    // sql IS NOT NULL leaves out the indexes that SQLite makes by itself for keys.
    QCOMPARE(lees(pad_, QStringLiteral(
                            "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name")),
             (QStringList{"antwoord_overzicht", "antwoord_wacht", "sessie_speler_begin", "sessie_wacht",
                          "som_speler_tijd", "som_wacht"}));
}

// The upgraded file holds 6 answers, counting the new one, 1 sum and 1 session. The check of keys
// therefore expects 8 rows, 8 distinct ids, 8 with this computer's name, 0 sent and 8 of the right
// shape. In that pattern the 4 after the second hyphen is the UUID version, and [89ab] after the
// third marks the variant.
void TstOpslag::tweedeVersieWordtBijgewerkt()
{
    bijwerken("voortgang-v2.sqlite", QStringLiteral("BOB"));
    if (QTest::currentTestFailed())
        return;
    // The last row is the one bijwerken added; the five before it must keep their times and
    // values.
    QCOMPARE(
        lees(pad_, QStringLiteral("SELECT tijd, speler, kolom, gegeven, goed, ms, eerste FROM antwoord ORDER BY tijd")),
        (QStringList{"1714557600000|ANNA|2|5|0|2100|1", "1714557602000|ANNA|2|6|1|4000|0",
                     "1714557603000|ANNA|1|8|1|1500|1", "1714557605000|BOB|3|3|0|900|1",
                     "1714557606000|ANNA|3|2|1|2500|1", "1714557700000|BOB|1|6|1|1200|1"}));
    QCOMPARE(lees(pad_, QStringLiteral("SELECT tijd, speler, cijfers, punten, fouten, ms FROM som")),
             QStringList{"1714557606000|ANNA|3|2|1|9000"});
    QCOMPARE(lees(pad_, QStringLiteral("SELECT begin, einde, speler, cijfers FROM sessie")),
             QStringList{"1714557500000|1714557700000|ANNA|3"});
    // The old rows got keys: UUIDs of version 4, each different, with this computer as theirs.
    QCOMPARE(
        lees(pad_, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT id), SUM(computer = '%1'), SUM(verzonden),"
                                  " SUM(id GLOB '[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]-"
                                  "[0-9a-f][0-9a-f][0-9a-f][0-9a-f]-4[0-9a-f][0-9a-f][0-9a-f]-[89ab][0-9a-f][0-9a-f]"
                                  "[0-9a-f]-*' AND length(id) = 36) FROM (SELECT id, computer, verzonden FROM"
                                  " antwoord UNION ALL SELECT id, computer, verzonden FROM som UNION ALL"
                                  " SELECT id, computer, verzonden FROM sessie)")
                       .arg(Computer::sleutel())),
        QStringList{"8|8|8|0|8"});
    // Nothing recorded before sums made to measure was dealt to measure or had a chance told.
    QCOMPARE(lees(pad_, QStringLiteral("SELECT COUNT(*), COUNT(kans) FROM antwoord")), QStringList{"6|0"});
    // SUM skips NULL and would itself be NULL here if the column were empty, so the 0 shows that
    // the old sum got a real value. COUNT(kans) just above works the other way: it counts filled
    // values, and 0 of 6 means that each is NULL.
    QCOMPARE(lees(pad_, QStringLiteral("SELECT COUNT(*), SUM(op_maat) FROM som")), QStringList{"1|0"});
    // Exactly these four: a table used only while upgrading may not stay behind.
    QCOMPARE(lees(pad_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")),
             (QStringList{"antwoord", "sessie", "som", "speler_instelling"}));
    QCOMPARE(lees(pad_, QStringLiteral(
                            "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name")),
             (QStringList{"antwoord_overzicht", "antwoord_wacht", "sessie_speler_begin", "sessie_wacht",
                          "som_speler_tijd", "som_wacht"}));
    // What the parents' view reads of a child comes from the index alone.
    const QStringList plan = lees(pad_, QStringLiteral("EXPLAIN QUERY PLAN SELECT tijd, eerste, onthouden_in, kolom,"
                                                       " goed, gegeven, juist, ms FROM antwoord"
                                                       " WHERE speler = 'ANNA' AND tijd >= 0"));
    // The index must hold each column that the query names. With one missing, SQLite would fetch
    // the table row for each match, and the plan would no longer say COVERING.
    QVERIFY2(plan.join(QLatin1Char(' ')).contains(QStringLiteral("USING COVERING INDEX antwoord_overzicht")),
             qPrintable(plan.join(QLatin1Char('\n'))));
}

// The fifth version kept the model's estimates beside the answers, once per computer, and whatever
// another tool put there (no number, infinities, absurd counts). Nothing reads them any more: the
// estimates come from each child's answers, before the upgrade too, and the upgrade drops the tables.
void TstOpslag::vijfdeVersieZonderModel()
{
    {
        Schrijver s(pad_, melder());
        // One answer in three is BOB's, where i is 0, 3, 6 and so on up to 21: 8 for him and 16
        // for ANNA, the numbers expected further down. The columns run from 1 to 4, and one answer
        // in five is wrong, so both children have right and wrong ones.
        for (int i = 0; i < 24; ++i)
            s.antwoord(antwoord(i % 3 ? QStringLiteral("ANNA") : QStringLiteral("BOB"), 1000 + i, 1 + i % 4, i % 5 != 0,
                                i % 2 == 0));
        s.opMaat(QStringLiteral("ANNA"), true);
    }
    {
        // Makes a version 5 file out of the current one: the two extra tables, their odd values
        // and the version number, in one transaction. The version read after the block shows that
        // it was kept.
        Slot vijf(pad_, "BEGIN");
        // 9e999 is too large for a double, so SQLite stores an infinity, and the text 'NaN' stays
        // text in a REAL column because it cannot be converted. The counts include both ends of
        // the signed 32-bit range.
        for (const char* sql :
             {"CREATE TABLE vaardigheid (speler TEXT NOT NULL, naam TEXT NOT NULL, waarde REAL NOT NULL, aantal INTEGER"
              " NOT NULL, PRIMARY KEY (speler, naam))",
              "CREATE TABLE moeilijkheid (soort TEXT PRIMARY KEY, waarde REAL NOT NULL, aantal INTEGER NOT NULL)",
              "INSERT INTO vaardigheid VALUES ('ANNA', 'in-boven-geen_uit', 9e999, -2147483648),"
              " ('ANNA', 'geen_in-boven-geen_uit', 'NaN', 7), ('BOB', 'in-boven-geen_uit', -9e999, 3)",
              "INSERT INTO moeilijkheid VALUES ('in-boven-geen_uit', 'NaN', 2147483647)", "PRAGMA user_version = 5"})
            QVERIFY2(vijf.voerUit(QLatin1String(sql)), sql);
    }
    QCOMPARE(lees(pad_, QStringLiteral("PRAGMA user_version")), QStringList{"5"});
    for (const QString& kind : {QStringLiteral("ANNA"), QStringLiteral("BOB")}) {
        // Opened for reading, so the file is still version 5 here, with the odd tables in place.
        Opslag opslag(pad_);
        QCOMPARE(opslag.open(Opslag::Modus::Lezen), Opslag::Staat::Ok);
        const Schatting gezien = Schatting::lees(opslag.db(), kind);
        // The same estimates by another way, from the model in what OefenStart::lees returns, so
        // that the two readers of one record cannot drift apart.
        const QList<Schatting::Vaardigheid> verwacht =
            Schatting::schat(OefenStart::lees(opslag.db(), kind).leerling.model);
        QCOMPARE(gezien.per.size(), 6);
        for (qsizetype i = 0; i < verwacht.size(); ++i) {
            QCOMPARE(gezien.per.at(i).aantal, verwacht.at(i).aantal);
            // The comparison says only that both ways agree; this also demands a real number, no
            // infinity or NaN.
            QVERIFY(std::isfinite(gezien.per.at(i).kans));
            QCOMPARE(gezien.per.at(i).kans, verwacht.at(i).kans);
        }
        // The first two entries together account for each answer of the child once, so their
        // counts add up to the child's total.
        QCOMPARE(gezien.per.at(0).aantal + gezien.per.at(1).aantal, kind == QLatin1String("ANNA") ? 16 : 8);
        // No minus sign may appear, such as the planted -2147483648 would bring.
        QVERIFY(!gezien.tekst().contains(QLatin1Char('-')));
    }
    {
        // Opening a writer and letting it go is enough for the upgrade; no answer is needed.
        Schrijver s(pad_, melder());
    }
    QCOMPARE(meldingen_, QStringList());
    QCOMPARE(lees(pad_, QStringLiteral("PRAGMA user_version")), QStringList{QString::number(Opslag::versie)});
    QCOMPARE(lees(pad_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")),
             (QStringList{"antwoord", "sessie", "som", "speler_instelling"}));
    QCOMPARE(lees(pad_, QStringLiteral("SELECT COUNT(*) FROM antwoord")), QStringList{"24"});
}

void TstOpslag::nieuwereBlijftZoalsHetIs()
{
    {
        Schrijver s(pad_, melder());
        s.antwoord(antwoord(QStringLiteral("ANNA"), 1000));
    }
    {
        Opslag o(pad_);
        QCOMPARE(o.open(Opslag::Modus::Schrijven), Opslag::Staat::Ok);
        // One above the version this program knows, with the tables still its own: the number
        // alone must stop the writer.
        QSqlQuery(o.db()).exec(QStringLiteral("PRAGMA user_version=%1").arg(Opslag::versie + 1));
    }
    meldingen_.clear();
    {
        Schrijver s(pad_, melder());
        s.antwoord(antwoord(QStringLiteral("BOB"), 2000));
    }
    QCOMPARE(meldingen_.size(), 1);
    QVERIFY(meldingen_.at(0).endsWith(QStringLiteral("is van een nieuwere Reken-uil en blijft zoals het is")));
    // BOB's answer is dropped, and the record is not set aside: ANNA's row is still found under
    // the usual name, and the higher version number with it.
    QCOMPARE(lees(pad_, QStringLiteral("SELECT speler FROM antwoord")), QStringList{"ANNA"});
    QCOMPARE(lees(pad_, QStringLiteral("PRAGMA user_version")), QStringList{QString::number(Opslag::versie + 1)});
}

void TstOpslag::nietOns_data()
{
    // Each row's statements build one foreign database. The first has none of the record's tables.
    // The other two bear its table names and a version number it could have, so the columns have
    // to be looked at as well.
    QTest::addColumn<QStringList>("sql");
    QTest::newRow("andere tabellen") << QStringList{"CREATE TABLE boodschap (wat TEXT, hoeveel INTEGER)",
                                                    "INSERT INTO boodschap VALUES ('melk', 2)"};
    QTest::newRow("onze versie, andere kolommen") << QStringList{
        "CREATE TABLE antwoord (wie TEXT, wat TEXT)", "CREATE TABLE som (wie TEXT)",
        "INSERT INTO antwoord VALUES ('ANNA', 'melk')", QStringLiteral("PRAGMA user_version=%1").arg(Opslag::versie)};
    QTest::newRow("oudere versie zonder onze kolommen")
        << QStringList{"CREATE TABLE antwoord (tijd INTEGER, speler TEXT)", "CREATE TABLE som (tijd INTEGER)",
                       "PRAGMA user_version=2"};
}

// Another program's database at the record's name is never altered: reading says so, the writer
// puts it aside under a name of its own and starts a new record.
void TstOpslag::nietOns()
{
    QFETCH(QStringList, sql);
    {
        // The connection gets a name of its own, apart from the default one. The block lets db go
        // before removeDatabase, because Qt wants no object still using a connection that is
        // removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vreemd"));
        db.setDatabaseName(pad_);
        QVERIFY(db.open());
        for (const QString& opdracht : sql)
            QVERIFY2(QSqlQuery(db).exec(opdracht), qPrintable(opdracht));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("vreemd"));
    // Taken after the connection is closed, when the file has its final bytes.
    const QByteArray bytes = inhoud(pad_);
    blijftLiggen(Opslag::Staat::Vreemd);
    {
        Schrijver s(pad_, melder());
        s.antwoord(antwoord(QStringLiteral("ANNA"), 1000));
    }
    const QStringList apart =
        namen().filter(QRegularExpression(QStringLiteral("^voortgang\\.sqlite\\.vreemd-\\d{8}T\\d{6}Z$")));
    QCOMPARE(apart.size(), 1);
    QCOMPARE(inhoud(QFileInfo(pad_).dir().filePath(apart.at(0))), bytes);
    // The message must tell where the old file went, so it is compared whole, with the name found
    // in the folder.
    QCOMPARE(meldingen_, QStringList{pad_ + QStringLiteral(" is geen voortgang van Reken-uil; opzij gezet als ") +
                                     apart.at(0) + QStringLiteral(", een nieuwe voortgang is begonnen")});
    QCOMPARE(lees(pad_, QStringLiteral("SELECT speler, tijd FROM antwoord")), QStringList{"ANNA|1000"});
}

void TstOpslag::redenen_data()
{
    // opties are the connect options of the failing connection, voor is a statement it runs first,
    // and reden is the sentence expected.
    QTest::addColumn<QString>("opties");
    QTest::addColumn<QString>("voor");
    QTest::addColumn<QString>("reden");
    // SQLite does not let this limit go below the file's present size, so the existing pages stay
    // usable and the first insert that needs a new page fails.
    QTest::newRow("vol") << ""
                         << "PRAGMA max_page_count = 3"
                         << "de schijf is vol";
    // A short wait, since the insert would otherwise keep trying for the driver's own, longer
    // timeout before giving up.
    QTest::newRow("bezet") << "QSQLITE_BUSY_TIMEOUT=50"
                           << ""
                           << "het bestand is bezet door een ander programma";
    QTest::newRow("alleen-lezen") << "QSQLITE_OPEN_READONLY"
                                  << ""
                                  << "er is geen toestemming om het bestand te schrijven";
}

// Each cause of a failed write in one plain sentence, from SQLite's own answer.
void TstOpslag::redenen()
{
    QFETCH(QString, opties);
    QFETCH(QString, voor);
    QFETCH(QString, reden);
    {
        Schrijver s(pad_, melder());
        s.antwoord(antwoord(QStringLiteral("ANNA"), 1000));
    }
    Slot slot(pad_);
    if (!opties.contains(QStringLiteral("BUSY")))
        slot.los(); // held only where the connection is to find the file busy
    // Declared outside the block: db and q must be gone before removeDatabase, while the error is
    // still needed after it.
    QSqlError fout;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reden"));
        db.setDatabaseName(pad_);
        db.setConnectOptions(opties);
        QVERIFY(db.open());
        QSqlQuery q(db);
        if (!voor.isEmpty())
            QVERIFY(q.exec(voor));
        // A locked or read-only file fails at i = 0. A full one takes some inserts first: each row
        // carries a name of 200 characters, so 1000 rows need over 200,000 bytes, far more than a
        // file made for one answer has room for.
        for (int i = 0; i < 1000 && fout.type() == QSqlError::NoError; ++i)
            if (!q.exec(
                    QStringLiteral("INSERT INTO som (tijd, speler, cijfers, punten, fouten, ms) VALUES (%1, '%2', 4,"
                                   " 1, 0, 100)")
                        .arg(i)
                        .arg(QString(200, QLatin1Char('x')))))
                fout = q.lastError();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reden"));
    QCOMPARE(Opslag::reden(fout), reden);
}

void TstOpslag::wissen_data()
{
    // ander holds the statements of a second connection, gewist says whether the rows must be
    // gone, and melding is the whole message expected, empty when there is nothing to tell.
    QTest::addColumn<QString>("ander");
    QTest::addColumn<bool>("gewist");
    QTest::addColumn<QString>("melding");
    QTest::newRow("vrij") << "" << true << "";
    // The exclusive transaction keeps the wipe from writing, so ANNA's rows must still be there
    // afterwards.
    QTest::newRow("bezet") << "BEGIN EXCLUSIVE" << false
                           << "ANNA is niet gewist, want het bestand is bezet door een ander programma";
    // A reader of the state before the wipe holds up the journal's emptying.
    QTest::newRow("een ander leest") << "BEGIN; SELECT COUNT(*) FROM antwoord" << true
                                     << "ANNA is gewist, maar een ander programma leest de voortgang, dus staat er nog "
                                        "iets van ANNA in het logboek ernaast; probeer het straks nog eens";
}

// Wiping a child removes every row of hers from the file and its journal, or says what is left.
void TstOpslag::wissen()
{
    QFETCH(QString, ander);
    QFETCH(bool, gewist);
    QFETCH(QString, melding);
    QCOMPARE(Wisser::wis(pad_, QStringLiteral("ANNA")).gewist, true); // nothing there: nothing made
    QCOMPARE(namen(), QStringList());
    {
        Schrijver s(pad_, melder());
        // One row for each child in each of the four tables, hence the 4 that tellen adds up.
        for (const QString& speler : {QStringLiteral("ANNA"), QStringLiteral("BOB")}) {
            s.sessieBegin(1000, speler, 4);
            s.antwoord(antwoord(speler, 1100));
            s.som(OpgelosteSom{1200, speler, 4, 3, 0, 9000});
            s.opMaat(speler, true);
        }
    }
    const QString tellen =
        QStringLiteral("SELECT (SELECT COUNT(*) FROM antwoord WHERE speler = '%1') + (SELECT COUNT(*) FROM som WHERE "
                       "speler = '%1') + (SELECT COUNT(*) FROM sessie WHERE speler = '%1') + (SELECT COUNT(*) FROM "
                       "speler_instelling WHERE speler = '%1')");
    QCOMPARE(lees(pad_, tellen.arg(QStringLiteral("ANNA"))), QStringList{"4"});
    Wisser::Uitkomst w;
    {
        // "BEGIN; SELECT ..." becomes two statements: the first opens the Slot, the second is run
        // in it. The SELECT is needed because a plain BEGIN takes no lock in SQLite; only the
        // first read fixes the state that the other connection sees. An empty ander gives an empty
        // list, and so no Slot.
        const QStringList opdrachten = ander.split(QStringLiteral("; "), Qt::SkipEmptyParts);
        // Declared outside the if, so that the other connection lives through the wipe and goes at
        // the end of the block.
        std::unique_ptr<Slot> slot;
        if (!opdrachten.isEmpty())
            slot = std::make_unique<Slot>(pad_, qPrintable(opdrachten.at(0)));
        for (const QString& opdracht : opdrachten.mid(1))
            QVERIFY(slot->voerUit(opdracht));
        QVERIFY(!slot || slot->dicht());
        w = Wisser::wis(pad_, QStringLiteral("ANNA"), 100);
    }
    QCOMPARE(w.gewist && w.melding.isEmpty(), gewist && melding.isEmpty());
    QCOMPARE(w.melding, melding);
    // With a reader in the way ANNA counts 0 as well: her rows are gone from the tables, and only
    // the emptying of the journal was held up. The block has ended by now, so that reader no
    // longer stands in the way when the bytes are searched below.
    QCOMPARE(lees(pad_, tellen.arg(QStringLiteral("ANNA"))), QStringList{gewist ? "0" : "4"});
    QCOMPARE(lees(pad_, tellen.arg(QStringLiteral("BOB"))), QStringList{"4"});
    // Nothing of hers is left in the file's bytes, nor in its journal, once it could be emptied.
    if (w.gewist)
        QVERIFY(!(inhoud(pad_) + inhoud(pad_ + QStringLiteral("-wal"))).contains("ANNA"));
}

// Two copies of the program on one account, each recording answer after answer, one transaction each.
void TstOpslag::tweeProgrammasTegelijk()
{
    constexpr int perProgramma = 300;
    QList<QProcess*> programmas;
    for (const char* naam : {"ANNA", "BOB"}) {
        // Owned by the test object, so a failed check that returns early does not leak it.
        auto* p = new QProcess(this);
        // The parent's environment is copied first, so that the child finds its libraries and
        // plugins in the same way.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SCHRIJF_VOORTGANG"), pad_);
        env.insert(QStringLiteral("SCHRIJF_SPELER"), QLatin1String(naam));
        env.insert(QStringLiteral("SCHRIJF_AANTAL"), QString::number(perProgramma));
        p->setProcessEnvironment(env);
        // Starts this same executable; main sees SCHRIJF_VOORTGANG and writes instead of testing.
        // Neither process is waited for until both are started, or they would never meet at the
        // lock.
        p->start(QCoreApplication::applicationFilePath(), {});
        programmas << p;
    }
    for (QProcess* p : programmas) {
        // Up to a minute for each. A writer that has given up ends with 1, and a word on its
        // stderr fails the test as well.
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitCode(), 0);
        QCOMPARE(p->readAllStandardError(), QByteArray());
    }
    // For each child 300 rows and 300 different times, 1000 up to 1299: none lost to a busy file
    // and none written twice.
    QCOMPARE(
        lees(pad_, QStringLiteral("SELECT speler, COUNT(*), COUNT(DISTINCT tijd) FROM antwoord GROUP BY speler")),
        (QStringList{QStringLiteral("ANNA|%1|%1").arg(perProgramma), QStringLiteral("BOB|%1|%1").arg(perProgramma)}));
}

// Started by tweeProgrammasTegelijk as the second copy of a program: one answer at a time, each
// written before the next, so that the two copies take turns at the lock.
static int schrijfAlsProgramma()
{
    const QString speler = qEnvironmentVariable("SCHRIJF_SPELER");
    Schrijver s(qEnvironmentVariable("SCHRIJF_VOORTGANG"));
    // An unset or unreadable count reads as 0, and then nothing is written.
    for (int i = 0; i < qEnvironmentVariableIntValue("SCHRIJF_AANTAL"); ++i) {
        s.antwoord(antwoord(speler, 1000 + i));
        s.wachtTotGeschreven();
    }
    // The parent checks this exit code: 0 if the writer is still recording after the last answer.
    return s.neemtOp() ? 0 : 1;
}

// Written out instead of using a QtTest macro, because the role must be chosen before a test runs.
// The application object comes first: applicationFilePath and the search for the SQL driver plugin
// need it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("SCHRIJF_VOORTGANG"))
        return schrijfAlsProgramma();
    TstOpslag t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_opslag.moc"
