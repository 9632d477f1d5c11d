// What a screen reader meets on the game screen: names, roles, the Press actions and the change
// events, read through the toolkit's accessibility interfaces as a reader's bridge reads them.
#include "SchermFixture.h"

#include <QAccessible>
#include <QGroupBox>
#include <QSignalSpy>

namespace {
QAccessibleInterface* iface(QObject* o)
{
    return QAccessible::queryAccessibleInterface(o);
}
QString naam(QObject* o)
{
    return iface(o)->text(QAccessible::Name);
}
QStringList acties(QObject* o)
{
    QAccessibleActionInterface* a = iface(o)->actionInterface();
    return a ? a->actionNames() : QStringList();
}
} // namespace

class TstToegankelijk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void markeringen_data();
    void markeringen();
    void eenKolomMetActies();
    void knoppenEnWerkbalk();
};

void TstToegankelijk::markeringen_data()
{
    QTest::addColumn<int>("nummer");
    for (int nummer = 1; nummer <= 3; ++nummer)
        QTest::addRow("%d", nummer) << nummer;
}

// Every place is named by what it shows and where it stands; only a waiting mark is a button that
// can be pressed. The whole sum reads as one text.
void TstToegankelijk::markeringen()
{
    QFETCH(int, nummer);
    SchermFixture f(nummer);
    f.toon();
    const int n = f->spel().n();
    for (int i = 0; i < 2 * n; ++i) {
        const QString plaats = QStringLiteral(", kolom %1 van rechts, %2 getal")
                                   .arg(n - i % n)
                                   .arg(i < n ? QStringLiteral("bovenste") : QStringLiteral("onderste"));
        if (f->spel().markering(i) == Markering::Wachtend) {
            QCOMPARE(naam(f.getal(i)), QStringLiteral("Vraagteken") + plaats);
            QCOMPARE(iface(f.getal(i))->role(), QAccessible::Button);
            QVERIFY(acties(f.getal(i)).contains(QAccessibleActionInterface::pressAction()));
        } else {
            QCOMPARE(naam(f.getal(i)), QString::number(f->spel().txtGetal1()[i]) + plaats);
            QCOMPARE(iface(f.getal(i))->role(), QAccessible::StaticText);
            QVERIFY(!acties(f.getal(i)).contains(QAccessibleActionInterface::pressAction()));
        }
    }
    QStringList boven, onder, uitkomst;
    for (int i = 0; i < n; ++i) {
        boven << (f.getal(i)->text() == QLatin1String("?") ? QStringLiteral("vraagteken") : f.getal(i)->text());
        onder << (f.getal(n + i)->text() == QLatin1String("?") ? QStringLiteral("vraagteken") : f.getal(n + i)->text());
    }
    const QString som = f->spel().txtGetalC();
    for (QChar c : som)
        uitkomst << QString(c);
    QCOMPARE(naam(f->findChild<QLabel*>(QStringLiteral("lblOperand"))),
             QStringLiteral("De som: %1 plus %2 is %3")
                 .arg(boven.join(QLatin1Char(' ')), onder.join(QLatin1Char(' ')), uitkomst.join(QLatin1Char(' '))));
}

// One column answered by actions alone: Press on the mark chooses it, Press on digit buttons
// answers; the points and the sentence read as they are now. (That a reader hears them change is
// seen on a real accessibility bus, by the a11y test.)
void TstToegankelijk::eenKolomMetActies()
{
    SchermFixture f(2);
    f.toon();
    const int i = f.wachtend();
    QCOMPARE(naam(f.label("lbl04")),
             QStringLiteral("Er werden reeds 0 sommen juist opgelost. Je behaalde al 0 punten."));
    QCOMPARE(naam(f.label("lblScore")), QStringLiteral("Je punten : 0"));
    QVERIFY(iface(f.knop(5))->state().disabled);
    iface(f.getal(i))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f->spel().markering(i), Markering::Gekozen);
    QVERIFY(!iface(f.knop(5))->state().disabled);
    // A chosen mark cannot be chosen again, nor another while this one is answered.
    QVERIFY(!acties(f.getal(i)).contains(QAccessibleActionInterface::pressAction()));
    QVERIFY(!acties(f.getal(f.wachtend())).contains(QAccessibleActionInterface::pressAction()));
    const int goed = f->spel().txtGetal1()[i];
    const int fout = goed == 9 ? 8 : goed + 1;
    iface(f.knop(fout))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A button's Press is a short animated click.
    QTRY_COMPARE(f->spel().markering(i), Markering::Fout);
    iface(f.knop(goed))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(f->spel().markering(i), Markering::Getoond);
    QVERIFY(naam(f.getal(i)).startsWith(QString::number(goed) + QStringLiteral(", kolom ")));
    QCOMPARE(naam(f.label("lblScore")), QStringLiteral("Je punten : 1"));
    QCOMPARE(naam(f.label("lbl04")), QStringLiteral("Er werden reeds 0 sommen juist opgelost. Je behaalde al 1 punt."));
}

// The digit buttons by their digit, the toolbar's pictures by their tool tips, each a button that
// does what a click does.
void TstToegankelijk::knoppenEnWerkbalk()
{
    SchermFixture f(2);
    f.toon();
    for (int d = 0; d <= 9; ++d) {
        QCOMPARE(naam(f.knop(d)), QStringLiteral("Cijfer %1").arg(d));
        QCOMPARE(iface(f.knop(d))->role(), QAccessible::Button);
    }
    for (const Werkbalk::Knop& k : Werkbalk::knoppen) {
        QLabel* l = f.label(k.naam);
        QCOMPARE(naam(l), QString::fromUtf8(k.tip));
        QCOMPARE(iface(l)->role(), QAccessible::Button);
    }
    QSignalSpy scores(f.scherm.get(), &Rekenscherm::openScores);
    iface(f.label("imgScores"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(scores.size(), 1);
    auto* fra = f->findChild<QGroupBox*>(QStringLiteral("fraInstellen"));
    iface(f.label("imgInstellen"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(fra->isVisible());
}

QTEST_MAIN(TstToegankelijk)
#include "tst_toegankelijk.moc"
