#include "Maatkeuze.h"
#include "Oefenmodel.h"

#include <QTest>

#include <array>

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
    void zwakkeSoorten_data();
    void zwakkeSoorten();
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

// A child who got `goed[s]` in twenty first answers of every kind s right, the kinds taken in turn.
Oefenmodel kind(const std::array<int, Soort::aantal>& goed)
{
    Oefenmodel m;
    for (int i = 0; i < 20 * Soort::aantal; ++i)
        m.werkBij({i % Soort::aantal, i / Soort::aantal < goed[i % Soort::aantal], 3000});
    return m;
}

// Right in `metOnthouden` of twenty columns with a carry coming in (one more where the hidden digit lies
// in the top number), in `zonderOnthouden` of twenty of the others.
Oefenmodel onthoudenKind(int metOnthouden, int zonderOnthouden)
{
    std::array<int, Soort::aantal> goed{};
    for (int s = 0; s < Soort::aantal; ++s)
        goed[s] = Soort::onthoudenIn(s) ? metOnthouden + Soort::boven(s) : zonderOnthouden;
    return kind(goed);
}

using Zwak = std::array<bool, Soort::aantal>;
} // namespace

Q_DECLARE_METATYPE(Oefenmodel)
Q_DECLARE_METATYPE(Zwak)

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

void TstOefenmodel::zwakkeSoorten_data()
{
    QTest::addColumn<Oefenmodel>("model");
    QTest::addColumn<Zwak>("zwak");
    Zwak onthouden{}, eenSoort{}, alle{};
    for (int s = 0; s < Soort::aantal; ++s) {
        onthouden[s] = Soort::onthoudenIn(s);
        alle[s] = true;
    }
    eenSoort[Soort::index(false, false, true)] = true;
    // Weak in every kind with a carry coming in, not only in the weakest of them.
    QTest::newRow("vergeet onthouden") << onthoudenKind(3, 19) << onthouden;
    QTest::newRow("onthouden ingehaald") << onthoudenKind(12, 19) << onthouden;
    // A kind a little behind the rest is no weak kind next to one far behind.
    QTest::newRow("een soort ver achter") << kind({17, 17, 17, 2, 14, 17, 17, 17}) << eenSoort;
    QTest::newRow("alles even goed") << kind({16, 16, 16, 16, 16, 16, 16, 16}) << alle;
}

void TstOefenmodel::zwakkeSoorten()
{
    QFETCH(Oefenmodel, model);
    QFETCH(Zwak, zwak);
    QVERIFY(zwak[model.zwakste()]);
    for (int s = 0; s < Soort::aantal; ++s)
        QVERIFY2(Maatkeuze::zwakke(model)[s] == zwak[s], qPrintable(QStringLiteral("%1: kans %2, zwakste %3")
                                                                        .arg(Soort::naam(s))
                                                                        .arg(model.kans(s))
                                                                        .arg(model.kans(model.zwakste()))));
}

void TstOefenmodel::keuze_data()
{
    // `in` is the weakest kind of the child who forgets the carry: without one nearly always right, with
    // one nearly never. The child whose carry has caught up gets about 60 % of the columns with a
    // carry coming in right (`io`, `iou` with the hidden digit in the bottom number, a little worse than
    // `ib`, `ibu` in the top one) and 95 % of the others.
    QTest::addColumn<Oefenmodel>("model");
    QTest::addColumn<QList<QList<int>>>("soorten");
    QTest::addColumn<double>("doel");
    QTest::addColumn<int>("gekozen");
    Oefenmodel vergeet;
    for (int s = 0; s < Soort::aantal; ++s)
        for (int i = 0; i < 60; ++i)
            vergeet.werkBij({s,
                             s == metOnthouden       ? i % 10 == 0
                             : Soort::onthoudenIn(s) ? i % 5 == 0
                                                     : i % 20 != 0,
                             3000});
    const Oefenmodel ingehaald = onthoudenKind(12, 19);
    const int in = metOnthouden, ib = metOnthouden, ibu = Soort::index(true, true, true),
              io = Soort::index(true, false, false), iou = Soort::index(true, false, true);
    QTest::newRow("geen") << vergeet << QList<QList<int>>{} << 0.75 << -1;
    QTest::newRow("een") << vergeet << QList<QList<int>>{{zonder, zonder}} << 0.75 << 0;
    QTest::newRow("dichtst bij het doel") << vergeet
                                          << QList<QList<int>>{{zonder, zonder, zonder, zonder},
                                                               {in, in, in, in},
                                                               {in, zonder, zonder, zonder},
                                                               {in, in, zonder, zonder}}
                                          << 0.75 << 2;
    QTest::newRow("lager doel, meer onthouden")
        << vergeet
        << QList<QList<int>>{{zonder, zonder, zonder, zonder}, {in, zonder, zonder, zonder}, {in, in, zonder, zonder}}
        << 0.5 << 2;
    // Both lie about as far from the target; the one with a carry comes first.
    QTest::newRow("de zwakste soort gaat voor")
        << vergeet
        << QList<QList<int>>{{zonder, zonder, zonder}, {in, zonder, zonder, zonder, zonder, zonder, zonder, zonder}}
        << 0.9 << 1;
    // While the carry lies far behind, the target keeps the sum doable: one carry, not four.
    const QList<QList<int>> meerOnthouden{{io, zonder, zonder, zonder}, {io, iou, ib, zonder}, {io, iou, ib, ibu}};
    QTest::newRow("ver achter: het doel houdt de som te doen") << vergeet << meerOnthouden << 0.75 << 0;
    // Once it has caught up, a carry in every column it can, further from the target than the sum with three.
    QTest::newRow("ingehaald: elke kolom met onthouden") << ingehaald << meerOnthouden << 0.75 << 2;
}

void TstOefenmodel::keuze()
{
    QFETCH(Oefenmodel, model);
    QFETCH(QList<QList<int>>, soorten);
    QFETCH(double, doel);
    QFETCH(int, gekozen);
    QVERIFY(Soort::onthoudenIn(model.zwakste()));
    QString kansen;
    for (const QList<int>& som : soorten)
        kansen += QStringLiteral(" %1").arg(model.kansSom(som), 0, 'f', 2);
    QVERIFY2(Maatkeuze::kies(model, soorten, doel) == gekozen, qPrintable(QStringLiteral("kansen:") + kansen));
}

QTEST_GUILESS_MAIN(TstOefenmodel)
#include "tst_oefenmodel.moc"
