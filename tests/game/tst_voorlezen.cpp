// Reading aloud, through the speech double: the instructions when a game screen opens, the hint after
// a wrong digit, the congratulation; never over a sound effect; nothing when the tick is off; the
// tick greyed out, saying why, where no Dutch voice can speak; the choice kept per child.
#include "Instellingen.h"
#include "SchermFixture.h"

#include <QCheckBox>

namespace {
const QString instructies = QStringLiteral("Doe je best en los zoveel mogelijk sommen op. Eerst klik je op een "
                                           "vraagteken. Klik daarna op het juiste cijfer (gele knopjes).");
const QString proficiat =
    QStringLiteral("Proficiat ! Je hebt de som opgelost ! Probeer de volgende eens. Je staat op het puntenbord!");
// The fixture's screen again, for a child who chose reading aloud or not.
void voorKind(SchermFixture& f, bool voorlezen)
{
    f.scherm.reset();
    Speler kind(QStringLiteral("Anna"));
    kind.leerling()->voorlezen = voorlezen;
    f.scherm = std::make_unique<Rekenscherm>(2, kind, f.t.platform());
    f.scherm->show();
}
} // namespace

class TstVoorlezen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void watGezegdWordt_data();
    void watGezegdWordt();
    void nooitOverGeluid();
    void vinkje();
    void zonderNederlandseStem();
    void dienstNogOnderweg();
};

void TstVoorlezen::watGezegdWordt_data()
{
    QTest::addColumn<bool>("aan");
    QTest::newRow("aan") << true;
    QTest::newRow("uit") << false;
}

void TstVoorlezen::watGezegdWordt()
{
    QFETCH(bool, aan);
    SchermFixture f(2);
    voorKind(f, aan);
    const QStringList opening = aan ? QStringList{instructies} : QStringList{};
    QCOMPARE(f.t.spraak.gezegd, opening);
    f->leesHintVoor(QStringLiteral("Tel de twee cijfers van deze kolom op."));
    f.losOp();
    const QStringList alles =
        aan ? QStringList{instructies, QStringLiteral("Tel de twee cijfers van deze kolom op."), proficiat}
            : QStringList{};
    QCOMPARE(f.t.spraak.gezegd, alles);
    // The congratulation is said as its box opens, after the sound.
    if (aan)
        QVERIFY(f.t.log.entries.indexOf(QStringLiteral("zeg:") + proficiat) ==
                f.t.log.entries.lastIndexOf(QStringLiteral("message")) - 1);
}

// A sound effect silences whatever is being said, before it plays.
void TstVoorlezen::nooitOverGeluid()
{
    SchermFixture f(2);
    voorKind(f, true);
    const int p = f.wachtend();
    f->lblGetal1_Click(p);
    f.t.log.entries.clear();
    f->cmdCijfer_Click(0);
    const QStringList log = f.t.log.entries;
    QVERIFY(log.indexOf(QStringLiteral("zwijg")) >= 0);
    QVERIFY(log.indexOf(QStringLiteral("zwijg")) < log.indexOf(QStringLiteral("sound:FOUT")));
}

// The tick, off by default, turns reading aloud on at once (the instructions are read), is kept in
// the record and for the child's next screen, and off again stops the voice.
void TstVoorlezen::vinkje()
{
    SchermFixture f(2);
    f.toon();
    QTest::mouseClick(f.label("imgInstellen"), Qt::LeftButton);
    QCheckBox* tik = f->instellingen()->chkVoorlezen;
    QVERIFY(tik->isVisible() && tik->isEnabled() && !tik->isChecked());
    QVERIFY(f.t.spraak.gezegd.isEmpty());
    tik->click();
    QCOMPARE(f.t.spraak.gezegd, QStringList{instructies});
    QCOMPARE(f.t.voortgang.voorlezenGekozen, QStringList{QStringLiteral("IEMAND aan")});
    QVERIFY(f.t.spraak.spreekt);
    tik->click();
    QVERIFY(!f.t.spraak.spreekt);
    QCOMPARE(f.t.voortgang.voorlezenGekozen, (QStringList{QStringLiteral("IEMAND aan"), QStringLiteral("IEMAND uit")}));

    Speler kind(QStringLiteral("Anna"));
    Rekenscherm eerste(2, kind, f.t.platform());
    eerste.instellingen()->chkVoorlezen->click();
    Rekenscherm tweede(3, kind, f.t.platform());
    QVERIFY(tweede.instellingen()->chkVoorlezen->isChecked());
}

void TstVoorlezen::zonderNederlandseStem()
{
    SchermFixture f(2);
    f.t.spraak.waarom = QStringLiteral("Voorlezen kan niet: er is geen Nederlandse stem.");
    voorKind(f, true);
    QTest::mouseClick(f.label("imgInstellen"), Qt::LeftButton);
    QCheckBox* tik = f->instellingen()->chkVoorlezen;
    QVERIFY(!tik->isEnabled());
    QCOMPARE(tik->toolTip(), f.t.spraak.waarom);
    f.losOp();
    QVERIFY(f.t.spraak.gezegd.isEmpty());
}

// While the speech service is still being reached the tick waits, greyed, and comes on once it is.
void TstVoorlezen::dienstNogOnderweg()
{
    SchermFixture f(2);
    f.t.spraak.waarom = QStringLiteral("Voorlezen wordt klaargezet: even geduld.");
    f.t.spraak.laatWachten = true;
    f.toon();
    QTest::mouseClick(f.label("imgInstellen"), Qt::LeftButton);
    QCheckBox* tik = f->instellingen()->chkVoorlezen;
    QVERIFY(!tik->isEnabled());
    QCOMPARE(tik->toolTip(), f.t.spraak.waarom);
    QCOMPARE(f.t.spraak.wachtend.size(), 1);
    f.t.spraak.waarom.clear();
    f.t.spraak.wachtend.takeFirst()();
    QVERIFY(tik->isEnabled());
    // An answer that comes after the screen went finds nothing to change.
    QTest::mouseClick(f.label("imgInstellen"), Qt::LeftButton);
    f.scherm.reset();
    f.t.spraak.wachtend.takeFirst()();
}

QTEST_MAIN(TstVoorlezen)
#include "tst_voorlezen.moc"
