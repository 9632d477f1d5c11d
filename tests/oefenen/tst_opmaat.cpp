#include "Kolom.h"
#include "Maatkeuze.h"
#include "Oefenmodel.h"
#include "Spel.h"
#include "TestDoubles.h"
#include "Variant.h"

#include <QTest>

#include <algorithm>

// Dealing sums made to measure: every rule of the game holds, and without the mode nothing changes.
class TstOpMaat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void regelsVanHetSpel_data();
    void regelsVanHetSpel();
    void zwakkeSoortenKrijgenKolommen_data();
    void zwakkeSoortenKrijgenKolommen();
    void uitIsDeGewoneReeks_data();
    void uitIsDeGewoneReeks();
    void eenBronZonderAndereSom();
};

namespace {
// A child who forgets the carry, as the model has come to know it.
Oefenmodel vergeetOnthouden()
{
    Oefenmodel m;
    for (int i = 0; i < 400; ++i) {
        const int s = i % Soort::aantal;
        m.werkBij({s, Soort::onthoudenIn(s) ? i % 7 == 0 : i % 19 != 0, 3000});
    }
    return m;
}

// A child who gets `goedZwak` of twenty columns right where `zwak` holds, and 19 of twenty elsewhere.
Oefenmodel zwakIn(bool (*zwak)(int), int goedZwak)
{
    Oefenmodel m;
    for (int keer = 0; keer < 20; ++keer)
        for (int s = 0; s < Soort::aantal; ++s)
            m.werkBij({s, keer < (zwak(s) ? goedZwak : 19), 3000});
    return m;
}

bool metOnthoudenIn(int s)
{
    return Soort::onthoudenIn(s);
}
bool onderVerborgen(int s)
{
    return !Soort::boven(s);
}
bool metOnthoudenUit(int s)
{
    return Soort::onthoudenUit(s);
}

using ZwakkeSoort = bool (*)(int);

void varianten()
{
    QTest::addColumn<int>("nummer");
    QTest::newRow("drie cijfers") << 1;
    QTest::newRow("vier cijfers") << 2;
    QTest::newRow("vijf cijfers") << 3;
}
} // namespace

Q_DECLARE_METATYPE(Oefenmodel)
Q_DECLARE_METATYPE(ZwakkeSoort)

void TstOpMaat::regelsVanHetSpel_data()
{
    varianten();
}

void TstOpMaat::regelsVanHetSpel()
{
    QFETCH(int, nummer);
    const Variant& v = Varianten::variant(nummer);
    const int n = v.n;
    const Oefenmodel model = vergeetOnthouden();
    QVERIFY(Soort::onthoudenIn(model.zwakste()));
    const std::array<bool, Soort::aantal> zwak = Maatkeuze::zwakke(model);
    auto metZwak = [&](const QList<int>& soorten) {
        return std::any_of(soorten.begin(), soorten.end(), [&](int s) { return zwak[s]; });
    };
    Spel opMaat(v), gewoon(v);
    SeededRandom random(77u + nummer), random2(77u + nummer);
    int metZwakste = 0, gewoonMetZwakste = 0;
    const int sommen = 300;
    for (int som = 0; som < sommen; ++som) {
        const Trekking vorige{opMaat.txtGetal1(), opMaat.patroon()};
        opMaat.NieuweSom(random, &model, Maatkeuze::doel);
        QVERIFY(opMaat.opMaat());
        const Trekking nu{opMaat.txtGetal1(), opMaat.patroon()};
        QVERIFY2(!(nu == vorige), "the same sum twice in a row");
        QVERIFY(opMaat.patroon() >= 1 && opMaat.patroon() <= v.patronen.size());
        QList<int> verborgen;
        for (int i = 0; i < 2 * n; ++i) {
            QVERIFY(opMaat.txtGetal1().at(i) >= 1 && opMaat.txtGetal1().at(i) <= 9);
            if (opMaat.markering(i) == Markering::Wachtend)
                verborgen.append(i);
            else
                QCOMPARE(opMaat.markering(i), Markering::Getoond);
        }
        QCOMPARE(verborgen, v.patronen.at(opMaat.patroon() - 1));
        QCOMPARE(opMaat.txtGetalC(),
                 QString::number(opMaat.txtGetalA().toLongLong() + opMaat.txtGetalB().toLongLong()));
        metZwakste += metZwak(nu.soorten(v));
        gewoon.NieuweSom(random2);
        gewoonMetZwakste += metZwak(Trekking{gewoon.txtGetal1(), gewoon.patroon()}.soorten(v));
    }
    QCOMPARE(random.seeds, sommen);
    // The weak kinds come in most sums, more often than the ordinary dealing brings them.
    QVERIFY2(metZwakste > sommen / 2 && metZwakste > gewoonMetZwakste,
             qPrintable(QStringLiteral("%1 tegen %2").arg(metZwakste).arg(gewoonMetZwakste)));
}

void TstOpMaat::zwakkeSoortenKrijgenKolommen_data()
{
    QTest::addColumn<Oefenmodel>("model");
    QTest::addColumn<ZwakkeSoort>("zwak");
    // Columns of the weak kinds at least this many times as many as the ordinary dealing gives.
    QTest::addColumn<double>("meer");
    // Far behind: the target, not the weak kind, sets how many of its columns a sum holds.
    QTest::newRow("vergeet onthouden") << vergeetOnthouden() << ZwakkeSoort(metOnthoudenIn) << 1.0;
    // Caught up: every column the sums allow.
    QTest::newRow("onthouden ingehaald") << zwakIn(metOnthoudenIn, 12) << ZwakkeSoort(metOnthoudenIn) << 1.3;
    QTest::newRow("onthouden uit ingehaald") << zwakIn(metOnthoudenUit, 12) << ZwakkeSoort(metOnthoudenUit) << 1.2;
    // Every pattern of the four-digit screen hides two digits of each number: no sum holds more.
    QTest::newRow("verborgen cijfer onder") << zwakIn(onderVerborgen, 12) << ZwakkeSoort(onderVerborgen) << 1.0;
}

void TstOpMaat::zwakkeSoortenKrijgenKolommen()
{
    // Whatever the child is weak in: its weak kinds in most sums, and in as many columns as
    // the ordinary dealing gives them or more, and no sums far harder than the target.
    QFETCH(Oefenmodel, model);
    QFETCH(ZwakkeSoort, zwak);
    QFETCH(double, meer);
    const Variant& v = Varianten::variant(2);
    const int zwakste = model.zwakste();
    QVERIFY(zwak(zwakste));
    Spel opMaat(v), gewoon(v);
    SeededRandom random(5u), random2(5u);
    const int sommen = 300;
    int metZwakste = 0, zwakkeKolommen = 0, gewoneZwakkeKolommen = 0, kolommen = 0;
    double kans = 0;
    for (int som = 0; som < sommen; ++som) {
        opMaat.NieuweSom(random, &model, Maatkeuze::doel);
        gewoon.NieuweSom(random2);
        const QList<int> soorten = Trekking{opMaat.txtGetal1(), opMaat.patroon()}.soorten(v);
        const QList<int> gewoneSoorten = Trekking{gewoon.txtGetal1(), gewoon.patroon()}.soorten(v);
        metZwakste += std::any_of(soorten.begin(), soorten.end(), zwak);
        zwakkeKolommen += std::count_if(soorten.begin(), soorten.end(), zwak);
        gewoneZwakkeKolommen += std::count_if(gewoneSoorten.begin(), gewoneSoorten.end(), zwak);
        kolommen += soorten.size();
        kans += model.kansSom(soorten) / sommen;
    }
    const QString cijfers =
        QStringLiteral("%1 sommen met een zwakke soort, %2 tegen %3 zwakke kolommen van %4, kans %5")
            .arg(metZwakste)
            .arg(zwakkeKolommen)
            .arg(gewoneZwakkeKolommen)
            .arg(kolommen)
            .arg(kans);
    QVERIFY2(metZwakste > sommen / 2, qPrintable(cijfers));
    QVERIFY2(zwakkeKolommen >= meer * gewoneZwakkeKolommen, qPrintable(cijfers));
    QVERIFY2(kans > Maatkeuze::doel - 0.2, qPrintable(cijfers));
}

void TstOpMaat::uitIsDeGewoneReeks_data()
{
    varianten();
}

void TstOpMaat::uitIsDeGewoneReeks()
{
    QFETCH(int, nummer);
    const Variant& v = Varianten::variant(nummer);
    Spel spel(v);
    SeededRandom random(4242u), controle(4242u);
    for (int som = 0; som < 200; ++som) {
        spel.NieuweSom(random, nullptr, Maatkeuze::doel);
        QVERIFY(!spel.opMaat());
        // Every digit and then the pattern, one draw each, as the game has always drawn them.
        for (int i = 0; i < 2 * v.n; ++i)
            QCOMPARE(spel.txtGetal1().at(i), static_cast<int>(9 * controle.next() + 1));
        QCOMPARE(spel.patroon(), static_cast<int>(v.patronen.size() * controle.next() + 1));
    }
    QCOMPARE(random.seeds, 200);
    // Nothing was drawn beyond them.
    QCOMPARE(random.next(), controle.next());
}

void TstOpMaat::eenBronZonderAndereSom()
{
    // A source that gives one number only cannot draw another sum: the game still goes on.
    const Variant& v = Varianten::variant(2);
    const Oefenmodel model = vergeetOnthouden();
    Spel spel(v);
    SequenceRandom random;
    random.values = {0.5};
    spel.NieuweSom(random, &model, Maatkeuze::doel);
    spel.NieuweSom(random, &model, Maatkeuze::doel);
    QCOMPARE(spel.txtGetalA(), QStringLiteral("5555"));
    QCOMPARE(spel.patroon(), 4);
}

QTEST_GUILESS_MAIN(TstOpMaat)
#include "tst_opmaat.moc"
