#include "Maatkeuze.h"
#include "Oefenmodel.h"

#include <QTest>

// The model of what a child can: how one answer moves it, its bounds, where it starts, and the
// choice of a sum made to measure.
class TstOefenmodel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void soortNamen();
    void eenAntwoord_data();
    void eenAntwoord();
    void begrensd();
    void onbekendeSoortBegintBijHetKind();
    void keuze_data();
    void keuze();
};

namespace {
constexpr int metOnthouden = Soort::index(true, true, false);
constexpr int zonder = Soort::index(false, true, false);
constexpr int gewoneMs = 4000;

// A child who answered columns without a carry, right at the usual speed, and with one wrong now and then.
Oefenmodel geoefend()
{
    Oefenmodel m;
    QList<Poging> pogingen;
    for (int i = 0; i < 30; ++i)
        pogingen.append({zonder, i % 5 != 0, gewoneMs});
    m.speelNa(pogingen);
    return m;
}
} // namespace

void TstOefenmodel::soortNamen()
{
    for (int s = 0; s < Soort::aantal; ++s) {
        QCOMPARE(Soort::index(Soort::onthoudenIn(s), Soort::boven(s), Soort::onthoudenUit(s)), s);
        QCOMPARE(Soort::uitNaam(Soort::naam(s)), s);
    }
    QCOMPARE(Soort::naam(Soort::index(true, false, false)), QStringLiteral("in-onder-geen_uit"));
    QCOMPARE(Soort::uitNaam(QStringLiteral("iets")), -1);
}

void TstOefenmodel::eenAntwoord_data()
{
    QTest::addColumn<bool>("goed");
    QTest::addColumn<int>("ms");
    // The rating's move against that of a right answer at the usual speed: -1 down, 0 as much, 1 up but less.
    QTest::addColumn<int>("verwacht");
    QTest::newRow("goed, snel") << true << gewoneMs / 2 << 0;
    QTest::newRow("goed, zonder tijd") << true << 0 << 0;
    QTest::newRow("goed, twee keer zo traag") << true << 2 * gewoneMs << 1;
    QTest::newRow("goed, tien keer zo traag") << true << 10 * gewoneMs << 1;
    QTest::newRow("fout, snel") << false << gewoneMs / 2 << -1;
    QTest::newRow("fout, traag") << false << 10 * gewoneMs << -1;
}

void TstOefenmodel::eenAntwoord()
{
    QFETCH(bool, goed);
    QFETCH(int, ms);
    QFETCH(int, verwacht);
    for (int soort : {zonder, metOnthouden}) {
        Oefenmodel snel = geoefend(), dit = geoefend();
        const double voor = dit.vaardigheid(soort);
        const double kans = dit.kans(soort);
        QCOMPARE(dit.werkBij({soort, goed, ms}), kans);
        snel.werkBij({soort, true, gewoneMs});
        const double zet = dit.vaardigheid(soort) - voor, snelleZet = snel.vaardigheid(soort) - voor;
        QVERIFY(snelleZet > 0);
        if (verwacht < 0) {
            QVERIFY(zet < 0);
            QVERIFY(dit.kans(soort) < kans);
        } else if (verwacht == 0) {
            QCOMPARE(zet, snelleZet);
        } else {
            QVERIFY2(zet > 0 && zet < snelleZet, qPrintable(QStringLiteral("%1 tegen %2").arg(zet).arg(snelleZet)));
        }
    }
    // The slower, the less, up to a floor.
    Oefenmodel twee = geoefend(), vier = geoefend(), twintig = geoefend(), dertig = geoefend();
    twee.werkBij({zonder, true, 2 * gewoneMs});
    vier.werkBij({zonder, true, 4 * gewoneMs});
    twintig.werkBij({zonder, true, 20 * gewoneMs});
    dertig.werkBij({zonder, true, 30 * gewoneMs});
    QVERIFY(twee.vaardigheid(zonder) > vier.vaardigheid(zonder));
    QCOMPARE(twintig.vaardigheid(zonder), dertig.vaardigheid(zonder));
}

void TstOefenmodel::begrensd()
{
    Oefenmodel goed, fout;
    for (int i = 0; i < 20000; ++i) {
        goed.werkBij({i % Soort::aantal, true, 1000});
        fout.werkBij({i % Soort::aantal, false, 1000});
    }
    for (int s = 0; s < Soort::aantal; ++s) {
        for (const Oefenmodel* m : {&goed, &fout}) {
            QVERIFY(std::abs(m->vaardigheid(s)) <= Oefenmodel::grens);
            QVERIFY(std::abs(m->moeilijkheid(s)) <= Oefenmodel::grens);
            QVERIFY(m->kans(s) > 0 && m->kans(s) < 1);
        }
        QVERIFY(goed.kans(s) > 0.99);
        QVERIFY(fout.kans(s) < 0.01);
        QCOMPARE(goed.aantal(s), 20000 / Soort::aantal);
    }
}

void TstOefenmodel::onbekendeSoortBegintBijHetKind()
{
    // Two children who never met a carry: one got nearly everything right before, one nearly nothing.
    Oefenmodel sterk, zwak, nieuw;
    for (int i = 0; i < 40; ++i) {
        sterk.werkBij({zonder, i % 10 != 0, 3000});
        zwak.werkBij({zonder, i % 10 == 0, 3000});
    }
    QCOMPARE(sterk.aantal(metOnthouden), 0);
    QCOMPARE(nieuw.vaardigheid(metOnthouden), Oefenmodel::beginVaardigheid);
    QVERIFY(sterk.vaardigheid(metOnthouden) > nieuw.vaardigheid(metOnthouden));
    QVERIFY(zwak.vaardigheid(metOnthouden) < nieuw.vaardigheid(metOnthouden));
    QVERIFY(sterk.kans(metOnthouden) > 0.8);
    QVERIFY(zwak.kans(metOnthouden) < 0.4);
    // The first answer of the kind moves on from there, not from zero.
    const double voor = sterk.vaardigheid(metOnthouden);
    sterk.werkBij({metOnthouden, true, 3000});
    QVERIFY(sterk.vaardigheid(metOnthouden) > voor);
    QCOMPARE(sterk.aantal(metOnthouden), 1);
}

void TstOefenmodel::keuze_data()
{
    // A child who forgets the carry: without one nearly always right, with one nearly never.
    // `in` is the weakest kind.
    QTest::addColumn<QList<QList<int>>>("soorten");
    QTest::addColumn<double>("doel");
    QTest::addColumn<int>("gekozen");
    const int in = metOnthouden;
    QTest::newRow("geen") << QList<QList<int>>{} << 0.75 << -1;
    QTest::newRow("een") << QList<QList<int>>{{zonder, zonder}} << 0.75 << 0;
    QTest::newRow("dichtst bij het doel") << QList<QList<int>>{{zonder, zonder, zonder, zonder},
                                                               {in, in, in, in},
                                                               {in, zonder, zonder, zonder},
                                                               {in, in, zonder, zonder}}
                                          << 0.75 << 2;
    QTest::newRow("lager doel, meer onthouden")
        << QList<QList<int>>{{zonder, zonder, zonder, zonder}, {in, zonder, zonder, zonder}, {in, in, zonder, zonder}}
        << 0.5 << 2;
    // Both lie about as far from the target; the one with a carry comes first.
    QTest::newRow("de zwakste soort gaat voor")
        << QList<QList<int>>{{zonder, zonder, zonder}, {in, zonder, zonder, zonder, zonder, zonder, zonder, zonder}}
        << 0.9 << 1;
}

void TstOefenmodel::keuze()
{
    QFETCH(QList<QList<int>>, soorten);
    QFETCH(double, doel);
    QFETCH(int, gekozen);
    Oefenmodel m;
    for (int s = 0; s < Soort::aantal; ++s)
        for (int i = 0; i < 60; ++i)
            m.werkBij({s, s == metOnthouden ? i % 10 == 0 : Soort::onthoudenIn(s) ? i % 5 == 0 : i % 20 != 0, 3000});
    QCOMPARE(m.zwakste(), metOnthouden);
    QCOMPARE(Maatkeuze::kies(m, soorten, doel), gekozen);
}

QTEST_GUILESS_MAIN(TstOefenmodel)
#include "tst_oefenmodel.moc"
