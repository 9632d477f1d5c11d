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
    void geluidUitOpInfo_data();
    void geluidUitOpInfo();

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

void TstZijschermen::geluidUitOpInfo_data()
{
    QTest::addColumn<int>("stil"); // -1: nobody tells, 0: the sound works, 1: the module did not load
    QTest::newRow("niemand zegt het") << -1;
    QTest::newRow("geluid werkt") << 0;
    QTest::newRow("module laadt niet") << 1;
}

// Without its sound module the game plays silently; the info screen tells the adult in one line,
// on the screen itself, under the button and over nothing else.
void TstZijschermen::geluidUitOpInfo()
{
    QFETCH(int, stil);
    TestPlatform t;
    Schermen schermen(t.platform());
    if (stil >= 0)
        schermen.geluidStil = [stil] { return stil == 1; };
    QPointer<ZijScherm> info = schermen.openInfo(2);
    info->show();
    auto* regel = info->findChild<QLabel*>(QStringLiteral("lblGeluid"));
    QCOMPARE(regel != nullptr, stil == 1);
    if (!regel)
        return;
    QVERIFY(regel->isVisible());
    QCOMPARE(regel->text(), QStringLiteral("Het geluid staat uit: de geluidsmodule kon niet geladen worden."));
    QVERIFY(regel->sizeHint().width() <= regel->width());
    QVERIFY(regel->parentWidget()->rect().contains(regel->geometry()));
    const QWidget* knop = info->findChild<QWidget*>(QStringLiteral("cmdSluit"));
    QVERIFY(regel->geometry().top() > knop->geometry().bottom());
    for (const QWidget* ander : regel->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (ander != regel && ander->isVisible())
            QVERIFY2(!ander->geometry().intersects(regel->geometry()), qPrintable(ander->objectName()));
}

QTEST_MAIN(TstZijschermen)
#include "tst_zijschermen.moc"
