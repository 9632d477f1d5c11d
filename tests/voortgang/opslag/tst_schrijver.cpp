#include "OefenStart.h"
#include "OpslagKit.h"
#include "RegularFile.h"
#include "Schrijver.h"
#include "Wachtbestand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace OpslagKit;

// The writer under a store that another program holds: nothing handed over is lost while the lock
// lasts, everything is written in order once it ends, and what cannot wait is told.
class TstSchrijver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void bezetDanVrij_data();
    void bezetDanVrij();
    void bezetBijHetEinde_data();
    void bezetBijHetEinde();
    void tweeKopieenBijHetEinde();
    void teVeelWacht();
    void teruggedraaideSessie();
    void opMaat();
    void foutEnVoorlezen();

private:
    QTemporaryDir map_;
    QString pad_;
    QMutex m_;
    QStringList meldingen_;
    Schrijver::Melder melder()
    {
        return [this](const QString& regel) {
            QMutexLocker lock(&m_);
            meldingen_ << regel;
        };
    }
    QStringList meldingen()
    {
        QMutexLocker lock(&m_);
        return meldingen_;
    }
    // Another program holds the store: from before the game starts, or from after its first answer.
    std::unique_ptr<Slot> houdBezet(std::unique_ptr<Schrijver>& s, bool alBezet)
    {
        std::unique_ptr<Slot> slot;
        if (alBezet)
            slot = std::make_unique<Slot>(pad_);
        s = std::make_unique<Schrijver>(pad_, melder());
        if (!alBezet) {
            s->antwoord(antwoord(QStringLiteral("ANNA"), 1000));
            s->wachtTotGeschreven();
            slot = std::make_unique<Slot>(pad_);
        }
        return slot;
    }
    // Three answers and a sum of a game.
    static void speel(Schrijver& s)
    {
        for (qint64 t : {2000, 3000, 4000})
            s.antwoord(antwoord(QStringLiteral("ANNA"), t));
        s.som(OpgelosteSom{4000, QStringLiteral("ANNA"), 4, 3, 0, 9000});
    }
    QStringList antwoorden() { return lees(pad_, QStringLiteral("SELECT speler, tijd FROM antwoord ORDER BY rowid")); }
};

void TstSchrijver::init()
{
    const QString tag = QTest::currentDataTag() ? QString::fromLatin1(QTest::currentDataTag()) : QString();
    pad_ =
        map_.filePath(QStringLiteral("%1-%2/voortgang.sqlite").arg(QLatin1String(QTest::currentTestFunction()), tag));
    QDir().mkpath(QFileInfo(pad_).path());
    QMutexLocker lock(&m_);
    meldingen_.clear();
    // The store exists, as after an earlier game.
    Schrijver(pad_).antwoord(antwoord(QStringLiteral("BOB"), 500));
}

void TstSchrijver::bezetDanVrij_data()
{
    QTest::addColumn<bool>("alBezet");
    QTest::newRow("bezet terwijl het spel loopt") << false;
    QTest::newRow("al bezet bij het begin") << true;
}

void TstSchrijver::bezetDanVrij()
{
    QFETCH(bool, alBezet);
    std::unique_ptr<Schrijver> schrijver;
    std::unique_ptr<Slot> slot = houdBezet(schrijver, alBezet);
    QVERIFY(slot->dicht());
    Schrijver& s = *schrijver;
    const int sessie = s.sessieBegin(1500, QStringLiteral("ANNA"), 4);
    speel(s);
    s.wachtTotGeschreven();
    QCOMPARE(s.wachtend(), 5);
    QVERIFY(s.neemtOp());
    // More comes while the lock lasts: it waits behind the rest, and is not told again.
    s.antwoord(antwoord(QStringLiteral("ANNA"), 5000));
    s.sessieEinde(sessie, 6000);
    s.wachtTotGeschreven();
    QCOMPARE(s.wachtend(), 7);
    QCOMPARE(meldingen(),
             QStringList{"de voortgang kan nu niet bewaard worden, want het bestand is bezet door een ander "
                         "programma; de antwoorden wachten en worden later bewaard"});
    QCOMPARE(antwoorden().size(), alBezet ? 1 : 2);
    slot.reset();
    // The writer tries again by itself.
    QVERIFY(s.wachtTotBewaard(20000));
    QCOMPARE(s.wachtend(), 0);
    QStringList verwacht{"BOB|500"};
    if (!alBezet)
        verwacht << "ANNA|1000";
    verwacht << QStringList{"ANNA|2000", "ANNA|3000", "ANNA|4000", "ANNA|5000"};
    QCOMPARE(antwoorden(), verwacht);
    QCOMPARE(lees(pad_, QStringLiteral("SELECT tijd, punten FROM som")), QStringList{"4000|3"});
    QCOMPARE(lees(pad_, QStringLiteral("SELECT begin, einde, speler FROM sessie")), QStringList{"1500|6000|ANNA"});
    QCOMPARE(meldingen().last(), QStringLiteral("de wachtende antwoorden zijn alsnog bewaard"));
}

void TstSchrijver::bezetBijHetEinde_data()
{
    bezetDanVrij_data();
}

// What the store cannot take at the end waits in a file beside it, readable by this user alone, and
// the next start that finds the store free takes it in: in order, with the session's end, and once.
void TstSchrijver::bezetBijHetEinde()
{
    QFETCH(bool, alBezet);
    const QString anna = QStringLiteral("ANNA");
    std::unique_ptr<Slot> slot;
    if (alBezet)
        slot = std::make_unique<Slot>(pad_);
    auto s = std::make_unique<Schrijver>(pad_, melder());
    const int sessie = s->sessieBegin(1500, anna, 4);
    if (!alBezet) {
        // The session's beginning is in the store; its end is not.
        s->antwoord(antwoord(anna, 1000));
        s->wachtTotGeschreven();
        slot = std::make_unique<Slot>(pad_);
    }
    QVERIFY(slot->dicht());
    speel(*s);
    s->sessieEinde(sessie, 6000);
    // The game ends without waiting for a try: the last one is the one at the end. Ending waits for
    // at most the try under way and the last one, not for the lock.
    QElapsedTimer klok;
    klok.start();
    s.reset();
    QVERIFY2(klok.elapsed() < Schrijver::wachtMs + Schrijver::eindMs + 1500,
             qPrintable(QString::number(klok.elapsed())));
    const QString wacht = Wachtbestand::pad(pad_);
    QCOMPARE(meldingen().last(),
             QStringLiteral("3 antwoorden wachten op de voortgang in %1; de volgende start bewaart ze").arg(wacht));
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(wacht).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    slot.reset();
    QCOMPARE(antwoorden().size(), alBezet ? 1 : 2);

    // A start that finds the store still held keeps its own behind them.
    {
        Slot nogBezet(pad_);
        QVERIFY(nogBezet.dicht());
        Schrijver twee(pad_, melder());
        twee.antwoord(antwoord(anna, 7000));
    }
    QCOMPARE(meldingen().last(),
             QStringLiteral("4 antwoorden wachten op de voortgang in %1; de volgende start bewaart ze").arg(wacht));
    QFile f(wacht);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bewaard = f.readAll();
    f.close();

    // The next start that finds the store free takes everything in, without a game played.
    {
        Schrijver drie(pad_, melder());
    }
    QCOMPARE(meldingen().last(), QStringLiteral("4 antwoorden van de vorige keer zijn alsnog bewaard"));
    QVERIFY(!QFile::exists(wacht));
    QStringList verwacht{"BOB|500"};
    if (!alBezet)
        verwacht << "ANNA|1000";
    verwacht << QStringList{"ANNA|2000", "ANNA|3000", "ANNA|4000", "ANNA|7000"};
    QCOMPARE(antwoorden(), verwacht);
    QCOMPARE(lees(pad_, QStringLiteral("SELECT tijd, punten FROM som")), QStringList{"4000|3"});
    QCOMPARE(lees(pad_, QStringLiteral("SELECT begin, einde, speler FROM sessie")), QStringList{"1500|6000|ANNA"});

    // A file that was taken in and then left behind (the program stopped in between) is not taken in again.
    QVERIFY(RegularFile::replace(wacht, bewaard, 0600).how == RegularFile::Replace::Ok);
    {
        Schrijver vier(pad_, melder());
    }
    QVERIFY(!QFile::exists(wacht));
    QCOMPARE(antwoorden(), verwacht);
    QCOMPARE(lees(pad_, QStringLiteral("SELECT COUNT(*) FROM som")), QStringList{"1"});
    QCOMPARE(lees(pad_, QStringLiteral("SELECT COUNT(*) FROM sessie")), QStringList{"1"});
}

// Two copies of the game end while another program holds the store: the second keeps the first's
// waiting answers beside its own, and the next start takes both in.
void TstSchrijver::tweeKopieenBijHetEinde()
{
    {
        Slot slot(pad_);
        QVERIFY(slot.dicht());
        auto een = std::make_unique<Schrijver>(pad_, melder());
        auto twee = std::make_unique<Schrijver>(pad_, melder());
        een->antwoord(antwoord(QStringLiteral("ANNA"), 2000));
        twee->antwoord(antwoord(QStringLiteral("ANNA"), 3000));
        een.reset();
        twee.reset();
    }
    QCOMPARE(meldingen().last(),
             QStringLiteral("2 antwoorden wachten op de voortgang in %1; de volgende start bewaart ze")
                 .arg(Wachtbestand::pad(pad_)));
    {
        Schrijver drie(pad_, melder());
    }
    QCOMPARE(antwoorden(), (QStringList{"BOB|500", "ANNA|2000", "ANNA|3000"}));
}

// Memory stays bounded under a lock that does not end: what comes beyond the bound is not kept, and
// said so once; what waited is written once the lock ends.
void TstSchrijver::teVeelWacht()
{
    {
        Schrijver s(pad_, melder());
        Slot slot(pad_);
        QVERIFY(slot.dicht());
        const Antwoord a = antwoord(QStringLiteral("ANNA"), 1000);
        for (int i = 0; i < Schrijver::maxWachtend + 5; ++i)
            s.antwoord(a);
        s.wachtTotGeschreven();
        QCOMPARE(s.wachtend(), Schrijver::maxWachtend);
        const QStringList vol =
            meldingen().filter(QStringLiteral("wat nu volgt, wordt niet meer bewaard"), Qt::CaseSensitive);
        QCOMPARE(vol, QStringList{QStringLiteral("er wachten %1 gegevens op de voortgang; wat nu volgt, wordt niet "
                                                 "meer bewaard")
                                      .arg(Schrijver::maxWachtend)});
        slot.los();
        s.probeerNu();
        QVERIFY(s.wachtTotBewaard(60000));
    }
    QCOMPARE(lees(pad_, QStringLiteral("SELECT COUNT(*) FROM antwoord WHERE speler = 'ANNA'")),
             QStringList{QString::number(Schrijver::maxWachtend)});
    QCOMPARE(meldingen().last(),
             QStringLiteral("5 antwoorden konden niet bewaard worden, want er wachtten er te veel"));
}

// A batch that is rolled back is written again whole: the end of a session in it still finds the
// session's row.
void TstSchrijver::teruggedraaideSessie()
{
    Schrijver s(pad_, melder());
    const int sessie = s.sessieBegin(1000, QStringLiteral("ANNA"), 4);
    s.wachtTotGeschreven();
    {
        // The end and a sum wait together; then a trigger refuses the sum, and with it the end.
        Slot slot(pad_);
        QVERIFY(slot.dicht());
        s.sessieEinde(sessie, 3000);
        s.som(OpgelosteSom{2000, QStringLiteral("ANNA"), 4, 3, 0, 9000});
        s.wachtTotGeschreven();
        QCOMPARE(s.wachtend(), 2);
        QVERIFY(slot.voerUit(QStringLiteral(
            "CREATE TRIGGER weiger BEFORE INSERT ON som BEGIN SELECT RAISE(ABORT, 'geen sommen'); END")));
    }
    s.probeerNu();
    s.wachtTotGeschreven();
    QCOMPARE(s.wachtend(), 2);
    QCOMPARE(lees(pad_, QStringLiteral("SELECT begin, einde FROM sessie")), QStringList{"1000|"});
    {
        Slot slot(pad_);
        QVERIFY(slot.voerUit(QStringLiteral("DROP TRIGGER weiger")));
    }
    s.probeerNu();
    QVERIFY(s.wachtTotBewaard(20000));
    QCOMPARE(lees(pad_, QStringLiteral("SELECT begin, einde FROM sessie")), QStringList{"1000|3000"});
    QCOMPARE(lees(pad_, QStringLiteral("SELECT tijd FROM som")), QStringList{"2000"});
}

// What sums made to measure keep: the chance given before each answer, the sums dealt to measure and
// each child's choice, the last value of it. The model's estimates are not kept: they are derived.
void TstSchrijver::opMaat()
{
    {
        Schrijver s(pad_, melder());
        Antwoord a = antwoord(QStringLiteral("ANNA"), 1000);
        a.kans = 0.75;
        s.antwoord(a);
        s.antwoord(antwoord(QStringLiteral("ANNA"), 2000));
        OpgelosteSom som{2000, QStringLiteral("ANNA"), 4, 3, 0, 9000};
        som.opMaat = true;
        s.som(som);
        s.opMaat(QStringLiteral("ANNA"), true);
        s.opMaat(QStringLiteral("BOB"), true);
        s.opMaat(QStringLiteral("ANNA"), false);
    }
    QCOMPARE(meldingen(), QStringList());
    QCOMPARE(lees(pad_, QStringLiteral("SELECT tijd, kans IS NULL, kans FROM antwoord WHERE speler = 'ANNA'"
                                       " ORDER BY tijd")),
             (QStringList{"1000|0|0.75", "2000|1|"}));
    QCOMPARE(lees(pad_, QStringLiteral("SELECT op_maat FROM som")), QStringList{"1"});
    QCOMPARE(lees(pad_, QStringLiteral("SELECT speler, op_maat FROM speler_instelling ORDER BY speler")),
             (QStringList{"ANNA|0", "BOB|1"}));
    QCOMPARE(lees(pad_, QStringLiteral("SELECT name FROM sqlite_master WHERE name IN ('vaardigheid', 'moeilijkheid')")),
             QStringList());
}

// Each answer keeps which error a wrong digit was and which hint came before it; a child's choice to
// have the game read aloud is kept beside the choice of sums made to measure, and read back at the start.
void TstSchrijver::foutEnVoorlezen()
{
    {
        Schrijver s(pad_, melder());
        Antwoord fout = antwoord(QStringLiteral("ANNA"), 1000, 2, false, true);
        fout.fout = QStringLiteral("onthouden_vergeten");
        s.antwoord(fout);
        Antwoord goed = antwoord(QStringLiteral("ANNA"), 2000, 2, true, true);
        goed.eerste = false;
        goed.hulp = 1;
        s.antwoord(goed);
        s.opMaat(QStringLiteral("ANNA"), true);
        s.voorlezen(QStringLiteral("ANNA"), true);
        s.voorlezen(QStringLiteral("BOB"), true);
        s.voorlezen(QStringLiteral("BOB"), false);
    }
    QCOMPARE(meldingen(), QStringList());
    QCOMPARE(
        lees(pad_, QStringLiteral(
                       "SELECT tijd, COALESCE(fout, '-'), hulp FROM antwoord WHERE speler = 'ANNA' ORDER BY tijd")),
        (QStringList{"1000|onthouden_vergeten|0", "2000|-|1"}));
    QCOMPARE(lees(pad_, QStringLiteral("SELECT speler, op_maat, voorlezen FROM speler_instelling ORDER BY speler")),
             (QStringList{"ANNA|1|1", "BOB|0|0"}));
    const Leerling anna = OefenStart::lees(pad_, QStringLiteral("ANNA"));
    QVERIFY(anna.opMaat && anna.voorlezen);
    QVERIFY(!OefenStart::lees(pad_, QStringLiteral("BOB")).voorlezen);
}

QTEST_GUILESS_MAIN(TstSchrijver)
#include "tst_schrijver.moc"
