// The score board and the info screen stand in for the game screen and give it back unchanged.
#include "ProgramFolder.h"
#include "Rekenscherm.h"
#include "Schermen.h"
#include "TestDoubles.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {
// What the child sees of a game screen and what it holds, as one comparable list.
QStringList stand(Rekenscherm* s)
{
    QStringList uit;
    for (QLabel* l : s->bedieningen().lblGetal1)
        uit << l->text() + QLatin1Char('/') + l->palette().color(QPalette::WindowText).name();
    for (QLabel* l : s->bedieningen().lblGetal3)
        uit << l->text() + QLatin1Char('/') +
                   (l->isVisibleTo(s) ? QLatin1String("zichtbaar") : QLatin1String("verborgen"));
    uit << QStringLiteral("punten=%1").arg(s->spel().Punten()) << QStringLiteral("sommen=%1").arg(s->spel().sommen())
        << QStringLiteral("lblScore=") + s->bedieningen().lblScore->text()
        << QStringLiteral("lblScore2=") + s->bedieningen().lblScore2->text()
        << QStringLiteral("txtForm=%1").arg(s->txtForm)
        << QStringLiteral("instellingen=%1").arg(s->instellingen()->fraInstellen->isVisibleTo(s));
    return uit;
}

// Answers the next waiting marks right, `keer` times.
void beantwoord(Rekenscherm* s, int keer)
{
    for (int k = 0; k < keer; ++k) {
        int plaats = 0;
        while (s->spel().markering(plaats) != Markering::Wachtend)
            ++plaats;
        s->lblGetal1_Click(plaats);
        s->cmdCijfer_Click(s->spel().txtGetal1()[plaats]);
    }
}
} // namespace

class TstZijschermen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { ProgramFolder::setOverride(map_.path()); }
    void cleanup() { ProgramFolder::setOverride(QString()); }
    void keertTerug_data();
    void keertTerug();

private:
    QTemporaryDir map_;
};

void TstZijschermen::keertTerug_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("beeld");  // the toolbar picture that opens the side screen
    QTest::addColumn<QString>("scherm"); // the side screen's name
    QTest::addColumn<QString>("knop");   // its close button
    for (int nummer = 1; nummer <= 3; ++nummer) {
        QTest::addRow("puntenbord vanaf scherm %d", nummer)
            << nummer << QStringLiteral("imgScores") << QStringLiteral("frmScores") << QStringLiteral("cmdSluiten");
        QTest::addRow("info vanaf scherm %d", nummer)
            << nummer << QStringLiteral("imgInfo") << QStringLiteral("frmGebruik") << QStringLiteral("cmdSluit");
    }
}

void TstZijschermen::keertTerug()
{
    QFETCH(int, nummer);
    QFETCH(QString, beeld);
    QFETCH(QString, scherm);
    QFETCH(QString, knop);
    QDir(map_.path()).mkpath(QStringLiteral("Data"));
    TestPlatform t;
    Schermen schermen(t.platform());
    schermen.SpelerNaam = Speler(QStringLiteral("PIET"));
    QPointer<Rekenscherm> spel = schermen.openSpel(nummer);

    // A solved sum, one mark of the next, and the settings panel open on another variant.
    beantwoord(spel, spel->spel().n() + 1);
    QCOMPARE(spel->spel().sommen(), 1);
    QTest::mouseClick(spel->findChild<QLabel*>(QStringLiteral("imgInstellen")), Qt::LeftButton);
    const int ander = nummer % 3;
    spel->findChild<QAbstractButton*>(QStringLiteral("optAantalCijfers(%1)").arg(ander))->click();
    QCOMPARE(spel->txtForm, ander + 1);
    const QStringList voor = stand(spel);

    // Twice in a row: each opening is a fresh side screen, and the game screen comes back each time.
    for (int keer = 0; keer < 2; ++keer) {
        QTest::mouseClick(spel->findChild<QLabel*>(beeld), Qt::LeftButton);
        QPointer<ZijScherm> zij = schermen.zijScherm();
        QVERIFY(zij);
        QCOMPARE(zij->objectName(), scherm);
        QCOMPARE(zij->txtKeuze, nummer);
        QVERIFY(zij->isVisible());
        QVERIFY(!spel->isVisible());

        zij->findChild<QAbstractButton*>(knop)->click();
        QTRY_VERIFY(!zij);
        QCOMPARE(schermen.spel(), spel.data());
        QVERIFY(spel->isVisible());
        QCOMPARE(stand(spel), voor);
    }
}

QTEST_MAIN(TstZijschermen)
#include "tst_zijschermen.moc"
