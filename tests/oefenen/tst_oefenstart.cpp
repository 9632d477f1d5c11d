#include "OefenStart.h"
#include "OefenStartLader.h"
#include "Opslag.h"
#include "Schatting.h"
#include "Schrijver.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A child's practice read back from the learning record: the model learns the child's first
// answers again, in the order they were given, and the choice of sums made to measure comes back.
class TstOefenStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void uitHetRecord();
    void zonderRecord();
    void tweeKopieenTweeKinderen();
    void beschadigd_data();
    void beschadigd();
    void lader();
    void laderBezet();
};

namespace {
Antwoord antwoord(qint64 tijd, const QString& speler, bool in, bool boven, bool uit, bool goed, bool eerste, int ms)
{
    Antwoord a;
    a.tijd = tijd;
    a.speler = speler;
    a.cijfers = 4;
    a.kolom = 2;
    a.boven = boven;
    a.onthoudenIn = in;
    a.onthoudenUit = uit;
    a.juist = 5;
    a.gegeven = goed ? 5 : 6;
    a.goed = goed;
    a.eerste = eerste;
    a.ms = ms;
    return a;
}

// The model as it learns `antwoorden` in the given order, as the game learns them.
Oefenmodel geleerd(const QList<Antwoord>& antwoorden)
{
    Oefenmodel m;
    for (const Antwoord& a : antwoorden)
        if (a.eerste)
            m.werkBij({Soort::index(a.onthoudenIn, a.boven, a.onthoudenUit), a.goed, a.ms});
    return m;
}

void vergelijk(const QList<Schatting::Vaardigheid>& gezien, const QList<Schatting::Vaardigheid>& verwacht)
{
    QCOMPARE(gezien.size(), verwacht.size());
    for (qsizetype i = 0; i < gezien.size(); ++i) {
        QCOMPARE(gezien.at(i).naam, verwacht.at(i).naam);
        QCOMPARE(gezien.at(i).aantal, verwacht.at(i).aantal);
        QCOMPARE(gezien.at(i).kans, verwacht.at(i).kans);
    }
}

Schatting schatting(const QString& pad, const QString& speler)
{
    Opslag opslag(pad);
    if (opslag.open(Opslag::Modus::Lezen) != Opslag::Staat::Ok)
        return {};
    return Schatting::lees(opslag.db(), speler);
}
} // namespace

void TstOefenStart::uitHetRecord()
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    QList<Antwoord> antwoorden;
    // Given out of order in time: the model learns them by their time.
    for (int i = 0; i < 60; ++i) {
        const bool in = i % 3 == 0;
        antwoorden.append(antwoord(1000 + (i * 37) % 60, QStringLiteral("ANNA"), in, i % 2, i % 5 == 0,
                                   in ? i % 4 == 0 : i % 7 != 0, true, 2000 + 100 * (i % 9)));
    }
    antwoorden.append(antwoord(2000, QStringLiteral("ANNA"), true, true, false, true, false, 900)); // not a first
    antwoorden.append(antwoord(2001, QStringLiteral("BRAM"), true, true, false, false, true, 900)); // another child
    {
        Schrijver s(pad);
        for (const Antwoord& a : antwoorden)
            s.antwoord(a);
        // The choice is kept per child, as the settings panel hands it over.
        s.opMaat(QStringLiteral("ANNA"), true);
        s.opMaat(QStringLiteral("BRAM"), false);
        s.wachtTotGeschreven();
    }

    QList<Antwoord> opTijd = antwoorden.mid(0, 60);
    std::stable_sort(opTijd.begin(), opTijd.end(),
                     [](const Antwoord& a, const Antwoord& b) { return a.tijd < b.tijd; });
    Oefenmodel verwacht;
    for (const Antwoord& a : opTijd)
        verwacht.werkBij({Soort::index(a.onthoudenIn, a.boven, a.onthoudenUit), a.goed, a.ms});

    const Leerling anna = OefenStart::lees(pad, QStringLiteral("ANNA"));
    QVERIFY(anna.opMaat);
    for (int s = 0; s < Soort::aantal; ++s) {
        QCOMPARE(anna.model.aantal(s), verwacht.aantal(s));
        QCOMPARE(anna.model.kans(s), verwacht.kans(s));
    }
    const Leerling bram = OefenStart::lees(pad, QStringLiteral("BRAM"));
    QVERIFY(!bram.opMaat);
    QCOMPARE(bram.model.aantal(Soort::index(true, true, false)), 1);
    const Leerling nieuw = OefenStart::lees(pad, QStringLiteral("CATO"));
    QVERIFY(!nieuw.opMaat);
    QCOMPARE(nieuw.model.kans(0), Oefenmodel().kans(0));
}

void TstOefenStart::zonderRecord()
{
    QTemporaryDir map;
    // No record at all, and a record from before the choice existed: a fresh start, the mode off.
    const Leerling geen = OefenStart::lees(map.filePath(QStringLiteral("geen.sqlite")), QStringLiteral("ANNA"));
    QVERIFY(!geen.opMaat);
    QCOMPARE(geen.model.aantal(0), 0);
    const QString pad = map.filePath(QStringLiteral("oud.sqlite"));
    {
        Schrijver s(pad);
        s.antwoord(antwoord(1, QStringLiteral("ANNA"), false, true, false, true, true, 1500));
        s.wachtTotGeschreven();
    }
    const Leerling oud = OefenStart::lees(pad, QStringLiteral("ANNA"));
    QVERIFY(!oud.opMaat);
    QCOMPARE(oud.model.aantal(Soort::index(false, true, false)), 1);
}

// Two copies of the game for one child on one computer, and a second child, their answers
// interleaved, each copy with its own model handing over what the game hands over. What the view
// estimates of each child is what the record alone says of that child, whoever answered last.
void TstOefenStart::tweeKopieenTweeKinderen()
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    const QString anna = QStringLiteral("ANNA"), bram = QStringLiteral("BRAM");
    QList<Antwoord> vanAnna, vanBram;
    {
        Schrijver kopie1(pad), kopie2(pad), ander(pad);
        Oefenmodel model1, model2, modelBram;
        for (int i = 0; i < 120; ++i) {
            // ANNA forgets the carry in the first copy, gets it in the second; BRAM gets little right.
            const bool in = i % 2 == 0;
            Schrijver& s = i % 3 == 2 ? ander : (i % 3 == 0 ? kopie1 : kopie2);
            Oefenmodel& m = i % 3 == 2 ? modelBram : (i % 3 == 0 ? model1 : model2);
            const QString& speler = i % 3 == 2 ? bram : anna;
            const bool goed = i % 3 == 2 ? i % 5 == 0 : (i % 3 == 0 ? !in : i % 7 != 0);
            Antwoord a = antwoord(1000 + i, speler, in, i % 4 < 2, i % 5 == 1, goed, true, 1500 + 40 * (i % 11));
            const int soort = Soort::index(a.onthoudenIn, a.boven, a.onthoudenUit);
            a.kans = m.werkBij({soort, a.goed, a.ms});
            s.antwoord(a);
            (speler == anna ? vanAnna : vanBram).append(a);
            s.wachtTotGeschreven();
        }
    }
    const QList<Schatting::Vaardigheid> annaVerwacht = Schatting::schat(geleerd(vanAnna));
    QCOMPARE(annaVerwacht.at(1).aantal, 40);
    vergelijk(schatting(pad, anna).per, annaVerwacht);
    vergelijk(schatting(pad, bram).per, Schatting::schat(geleerd(vanBram)));
    // The next game of each child starts from the same.
    const Leerling l = OefenStart::lees(pad, anna);
    for (int s = 0; s < Soort::aantal; ++s)
        QCOMPARE(l.model.kans(s), geleerd(vanAnna).kans(s));
}

// Values no game writes, put into the record by another tool: the model skips them, counts them and
// learns from the rest, as if they were not there.
void TstOefenStart::beschadigd_data()
{
    QTest::addColumn<QString>("zet");
    QTest::newRow("goed 7") << "goed = 7";
    QTest::newRow("goed als tekst") << "goed = 'ja'";
    QTest::newRow("onthouden_in -1") << "onthouden_in = -1";
    QTest::newRow("onthouden_uit 2") << "onthouden_uit = 2";
    QTest::newRow("plaats midden") << "plaats = 'midden'";
    QTest::newRow("ms negatief") << "ms = -5";
    QTest::newRow("ms geen getal") << "ms = 'NaN'";
}

void TstOefenStart::beschadigd()
{
    QFETCH(QString, zet);
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    QList<Antwoord> heel;
    {
        Schrijver s(pad);
        for (int i = 0; i < 30; ++i) {
            const Antwoord a = antwoord(1000 + i, QStringLiteral("ANNA"), i % 2, i % 3, false, i % 4 != 0, true, 2000);
            s.antwoord(a);
            if (i % 10 != 5)
                heel.append(a);
        }
    }
    {
        Opslag opslag(pad);
        QCOMPARE(opslag.open(Opslag::Modus::Schrijven), Opslag::Staat::Ok);
        QSqlQuery q(opslag.db());
        QVERIFY(q.exec(QStringLiteral("PRAGMA ignore_check_constraints = ON")));
        QVERIFY2(q.exec(QStringLiteral("UPDATE antwoord SET %1 WHERE tijd % 10 = 5").arg(zet)),
                 qPrintable(q.lastError().text()));
    }
    Opslag opslag(pad);
    QCOMPARE(opslag.open(Opslag::Modus::Lezen), Opslag::Staat::Ok);
    const OefenStart::Gelezen g = OefenStart::lees(opslag.db(), QStringLiteral("ANNA"));
    QVERIFY(g.gelezen);
    QCOMPARE(g.beschadigd, 3);
    const Oefenmodel verwacht = geleerd(heel);
    for (int s = 0; s < Soort::aantal; ++s) {
        QCOMPARE(g.leerling.model.aantal(s), verwacht.aantal(s));
        QCOMPARE(g.leerling.model.kans(s), verwacht.kans(s));
    }
    QCOMPARE(OefenStart::beschadigdRegel(g, QStringLiteral("ANNA")),
             QStringLiteral("3 antwoorden van ANNA in de voortgang konden niet gelezen worden en zijn overgeslagen"));
}

// The game's way in: the record is read on a thread of its own; the child plays meanwhile from a
// model that keeps what it learns, and the record's model learns that again after its own answers.
void TstOefenStart::lader()
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    QList<Antwoord> eerder;
    for (int i = 0; i < 40; ++i)
        eerder.append(antwoord(1000 + i, QStringLiteral("ANNA"), i % 2, true, false, i % 3 != 0, true, 1800));
    {
        Schrijver s(pad);
        for (const Antwoord& a : eerder)
            s.antwoord(a);
        s.opMaat(QStringLiteral("ANNA"), true);
        // Given after the start, by this session or another copy: not the record's part.
        s.antwoord(antwoord(5000, QStringLiteral("ANNA"), true, true, false, false, true, 1800));
    }
    Leerling leerling;
    leerling.model.houdBij();
    QObject ontvanger;
    std::optional<OefenStart::Gelezen> gekregen;
    bool klaar = false;
    OefenStartLader l(pad, QStringLiteral("ANNA"), 5000, &ontvanger, [&](std::optional<OefenStart::Gelezen> g) {
        gekregen = std::move(g);
        klaar = true;
    });
    // The session's own first answers, before the record is in.
    const QList<Antwoord> nu{antwoord(5000, QStringLiteral("ANNA"), true, true, false, false, true, 1800),
                             antwoord(5100, QStringLiteral("ANNA"), false, true, false, true, true, 1700)};
    for (const Antwoord& a : nu)
        leerling.model.werkBij({Soort::index(a.onthoudenIn, a.boven, a.onthoudenUit), a.goed, a.ms});
    QTRY_VERIFY(klaar);
    QVERIFY(gekregen && gekregen->gelezen);
    QVERIFY(gekregen->leerling.opMaat);
    leerling.model.neemOver(gekregen->leerling.model);
    const Oefenmodel verwacht = geleerd(eerder + nu);
    for (int s = 0; s < Soort::aantal; ++s) {
        QCOMPARE(leerling.model.aantal(s), verwacht.aantal(s));
        QCOMPARE(leerling.model.kans(s), verwacht.kans(s));
    }
    // Once taken over, it keeps nothing more: a second take-over changes nothing learned since.
    leerling.model.neemOver(gekregen->leerling.model);
    QCOMPARE(leerling.model.aantal(Soort::index(true, true, false)),
             gekregen->leerling.model.aantal(Soort::index(true, true, false)));
}

// A store that another program holds keeps nobody waiting: the reading waits for it on its own
// thread, and hands the record over once the store is free again.
void TstOefenStart::laderBezet()
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    {
        Schrijver s(pad);
        for (int i = 0; i < 12; ++i)
            s.antwoord(antwoord(1000 + i, QStringLiteral("ANNA"), false, true, false, true, true, 1500));
    }
    // Held as `sqlite3` holds it with an exclusive lock: not even reading gets in.
    auto db =
        std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("slot")));
    db->setDatabaseName(pad);
    QVERIFY(db->open());
    QSqlQuery q(*db);
    QVERIFY(q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
    QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QVERIFY(q.exec(QStringLiteral("DELETE FROM som")));
    {
        Opslag opslag(pad);
        opslag.zetWachtMs(50);
        QCOMPARE(opslag.open(Opslag::Modus::Lezen), Opslag::Staat::Bezet);
    }
    QObject ontvanger;
    bool klaar = false;
    std::optional<OefenStart::Gelezen> gekregen;
    auto l = std::make_unique<OefenStartLader>(pad, QStringLiteral("ANNA"), 1 << 30, &ontvanger,
                                               [&](std::optional<OefenStart::Gelezen> g) {
                                                   gekregen = std::move(g);
                                                   klaar = true;
                                               });
    // At least one attempt finds it held.
    QTest::qWait(3 * OefenStartLader::stapMs);
    QVERIFY(!klaar);
    QVERIFY(q.exec(QStringLiteral("COMMIT")));
    q.finish();
    db->close();
    db.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("slot"));
    QTRY_VERIFY(klaar);
    QVERIFY(gekregen && gekregen->gelezen);
    QCOMPARE(gekregen->leerling.model.aantal(Soort::index(false, true, false)), 12);
}

QTEST_GUILESS_MAIN(TstOefenStart)
#include "tst_oefenstart.moc"
