// The box after a solved sum: its words, one line more exactly when the result enters the score
// board, and drawn at a child's size (the text twice the desktop's, the OK button as large as a digit
// button) in the middle of the game's layout with its OK button inside the pointer's cage.
#include "Felicitatie.h"
#include "QtDialogs.h"
#include "Schaal.h"
#include "SchermFixture.h"
#include "ScoreBestand.h"
#include "ScoreTabel.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>

namespace {
const QString proficiat = QStringLiteral("Proficiat ! Je hebt de som opgelost !\r\n\r\nProbeer de volgende eens.");

QByteArray bord(int punten)
{
    std::array<Resultaat, ScoreTabel::Posities> rij;
    for (int k = 0; k < ScoreTabel::Posities; ++k)
        rij[k] = {QStringLiteral("KIND%1").arg(k), 3, 4, k == 4 ? punten - 1 : punten};
    return ScoreTabel(rij).bytes();
}
} // namespace

class TstFelicitatie : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void puntenbordRegel_data();
    void puntenbordRegel();
    void kindMaat();
};

void TstFelicitatie::puntenbordRegel_data()
{
    // One sum of four without a wrong digit brings 4 points.
    QTest::addColumn<QByteArray>("tabel");
    QTest::addColumn<bool>("opSlot");
    QTest::addColumn<bool>("erop");
    QTest::newRow("no table yet") << QByteArray() << false << true;
    QTest::newRow("every place higher") << bord(101) << false << false;
    QTest::newRow("every place equal but one lower") << bord(4) << false << true;
    QTest::newRow("every place equal or higher") << bord(5) << false << false;
    QTest::newRow("a lower place, but the table may not be changed") << bord(4) << true << false;
}

void TstFelicitatie::puntenbordRegel()
{
    QFETCH(QByteArray, tabel);
    QFETCH(bool, opSlot);
    QFETCH(bool, erop);
    SchermFixture f(2);
    const QString pad = f.map.filePath(QStringLiteral("Data/Rekenuil.sco"));
    if (!tabel.isEmpty())
        f.schrijf(QStringLiteral("Data/Rekenuil.sco"), tabel);
    if (opSlot)
        QVERIFY(QFile::setPermissions(pad, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    f.toon();
    const QList<Resultaat> voor = leesScores(pad);
    f.losOp();
    QCOMPARE(f.t.dialogs.messages.size(), opSlot ? 2 : 1); // and one that says it was not kept
    const QString tekst = f.t.dialogs.messages.first();
    QCOMPARE(tekst, erop ? proficiat + QStringLiteral("\r\n\r\nJe staat op het puntenbord!") : proficiat);
    // The line tells what the score board then does.
    QCOMPARE(leesScores(pad) != voor, erop);
    QCOMPARE(f.t.dialogs.feestKnop, QList<QSize>{f.knop(0)->size()});
}

// Under a larger layout scale (QT_SCALE_FACTOR, as the program sets it on a large screen) all of it
// grows alike; the test runs once at each.
void TstFelicitatie::kindMaat()
{
    SchermFixture f(2);
    f.toon();
    QVERIFY(QTest::qWaitForWindowExposed(f.scherm.get()));
    QWidget* kooi = f->findChild<QWidget*>(QStringLiteral("Frame1"));
    const QString tekst = proficiat + QStringLiteral("\r\n\r\n") + Felicitatie::bordRegel;
    bool gezien = false;
    QTimer::singleShot(0, f.scherm.get(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        const auto afsluiten = qScopeGuard([ok] { ok->click(); });
        QCOMPARE(box->windowTitle(), QStringLiteral("Reken-uil"));
        QCOMPARE(box->text(), tekst);
        QCOMPARE(box->buttons().size(), 1);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        const int gewoon = QFontInfo(QApplication::font()).pixelSize();
        QVERIFY2(QFontInfo(label->font()).pixelSize() >= 2 * gewoon,
                 qPrintable(QStringLiteral("%1 px against %2").arg(QFontInfo(label->font()).pixelSize()).arg(gewoon)));
        QVERIFY(ok->width() >= f.knop(0)->width() && ok->height() >= f.knop(0)->height());
        // The box in the middle of the layout; its OK button in the cage.
        const QRect laag(f->mapToGlobal(f->opmaakVerschuiving()), Schaal::spelscherm);
        const QRect geheel = box->frameGeometry();
        QVERIFY2(
            std::abs(geheel.center().x() - laag.center().x()) <= 8,
            qPrintable(
                QStringLiteral("box centre %1, layout centre %2").arg(geheel.center().x()).arg(laag.center().x())));
        QVERIFY(
            QRect(kooi->mapToGlobal(QPoint()), kooi->size()).contains(QRect(ok->mapToGlobal(QPoint()), ok->size())));
        gezien = true;
    });
    QtDialogs().feest(f.scherm.get(), tekst, kooi, f.knop(0)->size());
    QVERIFY(gezien);
}

QTEST_MAIN(TstFelicitatie)
#include "tst_felicitatie.moc"
