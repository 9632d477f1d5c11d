// The press filter of the cursor cage: presses outside the area are refused while it holds.
#include "DesktopCursorCage.h"
#include "PressFilterCage.h"

#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// Counts the mouse events that reach it.
class Teller final : public QWidget {
public:
    using QWidget::QWidget;
    int drukken = 0;
    int loslaten = 0;
    int dubbel = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++drukken; }
    void mouseReleaseEvent(QMouseEvent*) override { ++loslaten; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++dubbel; }
};

// A window with a panel (the area) low down, a button and a counter inside it and outside it, and two
// boxes on their own, one lying over the panel and one beside it, as a message box would.
struct Scherm {
    QWidget venster;
    QFrame* vak = new QFrame(&venster);
    QPushButton* knopBinnen = new QPushButton(QStringLiteral("5"), vak);
    Teller* tellerBinnen = new Teller(vak);
    QPushButton* knopBuiten = new QPushButton(QStringLiteral("?"), &venster);
    Teller* tellerBuiten = new Teller(&venster);
    QWidget doosOver;
    QPushButton* okOver = new QPushButton(QStringLiteral("OK"), &doosOver);
    QWidget doosNaast;
    QPushButton* okNaast = new QPushButton(QStringLiteral("OK"), &doosNaast);

    Scherm()
    {
        venster.setGeometry(100, 100, 800, 500);
        vak->setGeometry(20, 380, 753, 81);
        knopBinnen->setGeometry(10, 10, 60, 60);
        tellerBinnen->setGeometry(100, 10, 60, 60);
        knopBuiten->setGeometry(20, 20, 60, 60);
        tellerBuiten->setGeometry(100, 20, 60, 60);
        for (QWidget* doos : {&doosOver, &doosNaast})
            doos->setWindowFlags(Qt::Dialog);
        okOver->setGeometry(5, 5, 60, 30);
        okNaast->setGeometry(5, 5, 60, 30);
        doosOver.setGeometry(400, 490, 200, 40);  // lies inside the panel on the screen
        doosNaast.setGeometry(400, 150, 200, 40); // lies over the upper part of the window
    }
    bool toon()
    {
        venster.show();
        doosOver.show();
        doosNaast.show();
        return QTest::qWaitForWindowExposed(&venster) && QTest::qWaitForWindowExposed(&doosOver) &&
               QTest::qWaitForWindowExposed(&doosNaast);
    }
};

bool geklikt(QPushButton* knop)
{
    QSignalSpy spy(knop, &QPushButton::clicked);
    QTest::mouseClick(knop, Qt::LeftButton);
    return spy.count() == 1;
}
} // namespace

class TstPressFilterCage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void klik_data()
    {
        QTest::addColumn<QString>("toestand");
        QTest::addColumn<QString>("knop");
        QTest::addColumn<bool>("door");
        QTest::newRow("kooi: knop in het vak") << "kooi"
                                               << "binnen" << true;
        QTest::newRow("kooi: knop buiten het vak") << "kooi"
                                                   << "buiten" << false;
        QTest::newRow("kooi: doos over het vak") << "kooi"
                                                 << "over" << true;
        QTest::newRow("kooi: doos naast het vak") << "kooi"
                                                  << "naast" << false;
        QTest::newRow("zonder kooi: buiten") << "vrij"
                                             << "buiten" << true;
        QTest::newRow("na release: buiten") << "losgelaten"
                                            << "buiten" << true;
        QTest::newRow("na release: doos naast") << "losgelaten"
                                                << "naast" << true;
        QTest::newRow("vak weg: buiten") << "vakweg"
                                         << "buiten" << true;
        QTest::newRow("ander vak: het oude") << "anderVak"
                                             << "binnen" << false;
        QTest::newRow("ander vak: het nieuwe") << "anderVak"
                                               << "naast" << true;
    }
    void klik()
    {
        QFETCH(QString, toestand);
        QFETCH(QString, knop);
        QFETCH(bool, door);

        Scherm s;
        QVERIFY(s.toon());
        PressFilterCage kooi;
        if (toestand != QLatin1String("vrij"))
            kooi.confine(s.vak);
        if (toestand == QLatin1String("anderVak"))
            kooi.confine(&s.doosNaast);
        if (toestand == QLatin1String("losgelaten"))
            kooi.release();
        if (toestand == QLatin1String("vakweg")) {
            delete s.vak;
            s.vak = nullptr;
        }
        QCOMPARE(kooi.isConfined(),
                 toestand == QLatin1String("kooi") || toestand == QLatin1String("anderVak"));

        QPushButton* doel = knop == QLatin1String("binnen")   ? s.knopBinnen
                            : knop == QLatin1String("buiten") ? s.knopBuiten
                            : knop == QLatin1String("over")   ? s.okOver
                                                              : s.okNaast;
        QCOMPARE(geklikt(doel), door);
    }

    // Press, release and double click outside reach nothing while the cage holds; inside they arrive
    // just as they do outside once it is let go.
    void allesBuitenGeweigerd()
    {
        Scherm s;
        QVERIFY(s.toon());
        auto reeks = [](Teller* t) {
            QTest::mousePress(t, Qt::LeftButton);
            QTest::mouseRelease(t, Qt::LeftButton);
            QTest::mouseDClick(t, Qt::LeftButton);
            QTest::mouseRelease(t, Qt::LeftButton);
            QTest::mouseClick(t, Qt::RightButton);
            return QList<int>{t->drukken, t->loslaten, t->dubbel};
        };
        PressFilterCage kooi;
        kooi.confine(s.vak);
        const QList<int> binnen = reeks(s.tellerBinnen);
        QCOMPARE(reeks(s.tellerBuiten), (QList<int>{0, 0, 0}));
        kooi.release();
        QCOMPARE(reeks(s.tellerBuiten), binnen);
        QVERIFY(binnen.at(0) >= 2 && binnen.at(2) == 1);
    }

    // A button pressed inside and let go outside (the pointer dragged off where nothing holds it)
    // gets its release: it does not stay down, and it is no click.
    void loslatenBuitenNaDrukkenBinnen()
    {
        Scherm s;
        QVERIFY(s.toon());
        PressFilterCage kooi;
        kooi.confine(s.vak);
        QSignalSpy spy(s.knopBinnen, &QPushButton::clicked);
        QTest::mousePress(s.knopBinnen, Qt::LeftButton);
        QVERIFY(s.knopBinnen->isDown());
        QTest::mouseRelease(s.knopBinnen, Qt::LeftButton, {}, QPoint(30, -200));
        QVERIFY(!s.knopBinnen->isDown());
        QCOMPARE(spy.count(), 0);
        QVERIFY(geklikt(s.knopBinnen));
    }

    // Only the program's own cage type is used by the screens; off an X server it is just the filter.
    void desktopKooiZonderX()
    {
        Scherm s;
        QVERIFY(s.toon());
        DesktopCursorCage kooi;
        QVERIFY(!kooi.x11());
        kooi.confine(s.vak);
        QVERIFY(kooi.isConfined());
        QVERIFY(!geklikt(s.knopBuiten));
        QVERIFY(geklikt(s.knopBinnen));
        kooi.release();
        QVERIFY(!kooi.isConfined());
        QVERIFY(geklikt(s.knopBuiten));
    }
};

QTEST_MAIN(TstPressFilterCage)
#include "tst_pressfiltercage.moc"
