#include "OefenStart.h"
#include "Schrijver.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// A child's practice read back from the learning record: the model learns the child's first
// answers again, in the order they were given, and the choice of sums made to measure comes back.
class TstOefenStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void uitHetRecord();
    void zonderRecord();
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

QTEST_GUILESS_MAIN(TstOefenStart)
#include "tst_oefenstart.moc"
