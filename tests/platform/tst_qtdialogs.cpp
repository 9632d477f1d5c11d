// The modal boxes: drawn inside their parent's window, as on a Wayland desktop, over the right
// place, taking the keys at once, answered by keys and clicks, and harmless when the window goes;
// and in a window of their own, on the screen at their place at once.
#include "QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {
// Runs `stap` on the box once it is on screen (inside the event loop of the box).
void zodraOpen(QWidget* venster, std::function<void(QFrame*, QDialog*)> stap)
{
    QTimer::singleShot(0, venster, [venster, stap] {
        auto* paneel = venster->findChild<QFrame*>(QStringLiteral("DialoogPaneel"));
        QVERIFY(paneel);
        QPointer<QDialog> box = paneel->findChild<QDialog*>();
        QVERIFY(box);
        stap(paneel, box);
        if (box && box->isVisible())
            box->reject(); // a failed step leaves no box waiting
    });
}

// A game screen with its digit panel low in it, on the screen.
struct SchermMetPaneel {
    QWidget scherm;
    QWidget* paneel = new QWidget(&scherm);
    SchermMetPaneel()
    {
        scherm.resize(800, 600);
        paneel->setGeometry(20, 400, 700, 110);
        scherm.show();
    }
};
} // namespace

class TstQtDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void naamInHetVenster_data()
    {
        QTest::addColumn<QString>("toetsen");
        QTest::addColumn<int>("laatste");
        QTest::addColumn<bool>("klik");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("Enter") << QStringLiteral("anna") << int(Qt::Key_Return) << false << QStringLiteral("anna");
        QTest::newRow("OK geklikt") << QStringLiteral("bram") << 0 << true << QStringLiteral("bram");
        QTest::newRow("Escape") << QStringLiteral("noah") << int(Qt::Key_Escape) << false << QString();
    }
    void naamInHetVenster()
    {
        QFETCH(QString, toetsen);
        QFETCH(int, laatste);
        QFETCH(bool, klik);
        QFETCH(QString, verwacht);
        QWidget splash;
        splash.resize(514, 333);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        bool gezien = false;
        zodraOpen(&splash, [&](QFrame* paneel, QDialog* box) {
            // One window: the box is part of the splash, in its middle, with its title on top.
            QCOMPARE(box->window(), &splash);
            QCOMPARE(paneel->geometry().center(), splash.rect().center());
            QVERIFY(splash.rect().contains(paneel->geometry()));
            auto* titel = paneel->findChild<QLabel*>(QStringLiteral("DialoogTitel"));
            QVERIFY(titel && titel->isVisible());
            QCOMPARE(titel->text(), QStringLiteral("WELKOM BIJ REKEN-UIL"));
            // The keys go to the name at once, without a click first.
            auto* invoer = box->findChild<QLineEdit*>();
            QVERIFY(invoer);
            QCOMPARE(QApplication::focusWidget(), invoer);
            QTest::keyClicks(QApplication::focusWidget(), toetsen);
            if (klik) {
                auto* ok = box->findChild<QPushButton*>();
                for (auto* k : box->findChildren<QPushButton*>())
                    if (k->text() == QLatin1String("OK"))
                        ok = k;
                QTest::mouseClick(ok, Qt::LeftButton);
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(laatste));
            }
            gezien = true;
        });
        QtDialogs dialogs(QtDialogs::Plaats::InVenster);
        const QString naam =
            dialogs.askText(&splash, QStringLiteral("WELKOM BIJ REKEN-UIL"), QStringLiteral("Tik even je naam in."));
        QVERIFY(gezien);
        QCOMPARE(naam, verwacht);
        QVERIFY(!splash.findChild<QFrame*>(QStringLiteral("DialoogPaneel")));
        QVERIFY(!splash.findChild<QDialog*>());
    }

    void berichtOverHetPaneel_data()
    {
        QTest::addColumn<int>("breedte");
        QTest::newRow("breder dan de box") << 700;
        QTest::newRow("smaller dan de box") << 120;
    }

    // A message over a widget: the box stands in the middle of the widget's width with its OK button
    // at the widget's half height, where a confined pointer can reach it; a box wider than the widget
    // moves aside until its button lies on the widget.
    void berichtOverHetPaneel()
    {
        QFETCH(int, breedte);
        SchermMetPaneel f;
        QWidget& scherm = f.scherm;
        QWidget* paneel = f.paneel;
        paneel->setGeometry(20, 400, breedte, 110);
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        bool gezien = false;
        zodraOpen(&scherm, [&](QFrame* kader, QDialog* box) {
            auto* ok = static_cast<QMessageBox*>(box)->button(QMessageBox::Ok);
            QVERIFY(ok);
            const QRect knop(ok->mapTo(&scherm, QPoint(0, 0)), ok->size()), doel = paneel->geometry();
            QCOMPARE(knop.center().y(), doel.center().y());
            QVERIFY2(doel.left() <= knop.left() && knop.right() <= doel.right(),
                     qPrintable(QStringLiteral("OK from x %1 to %2").arg(knop.left()).arg(knop.right())));
            if (kader->width() <= doel.width())
                QCOMPARE(kader->geometry().center().x(), doel.center().x());
            else
                QVERIFY(kader->geometry().center().x() != doel.center().x());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            gezien = true;
        });
        QtDialogs(QtDialogs::Plaats::InVenster)
            .message(&scherm, QStringLiteral("Proficiat"), Dialogs::Icon::None, paneel);
        QVERIFY(gezien);
        QVERIFY(!scherm.findChild<QMessageBox*>());
    }

    // In a window of its own (X11), the message box comes on the screen where it stays, in the
    // middle of the panel's width with its OK button at the panel's half height: shown elsewhere
    // first and moved, it would leave a hole in the game screen until that repaints.
    void eigenVensterMeteenOpZijnPlaats()
    {
        SchermMetPaneel f;
        QWidget& scherm = f.scherm;
        QWidget* paneel = f.paneel;
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        const QPoint doel = paneel->mapToGlobal(paneel->rect().center());
        // The box's middle across and its OK button's middle down, each time the box came on the screen.
        QList<QPoint> getoond;
        struct Kijker final : QObject {
            QList<QPoint>* getoond;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                auto* box = qobject_cast<QMessageBox*>(o);
                if (box && e->type() == QEvent::Show && !box->testAttribute(Qt::WA_DontShowOnScreen))
                    if (const QAbstractButton* ok = box->button(QMessageBox::Ok))
                        getoond->append(QPoint(box->mapToGlobal(box->rect().center()).x(),
                                               ok->mapToGlobal(ok->rect().center()).y()));
                return false;
            }
        } kijker;
        kijker.getoond = &getoond;
        QTimer::singleShot(0, &scherm, [&] {
            for (QMessageBox* box : scherm.findChildren<QMessageBox*>())
                box->accept();
        });
        qApp->installEventFilter(&kijker);
        QtDialogs(QtDialogs::Plaats::EigenVenster)
            .message(&scherm, QStringLiteral("Proficiat"), Dialogs::Icon::None, paneel);
        qApp->removeEventFilter(&kijker);
        QVERIFY(!getoond.isEmpty());
        for (const QPoint& p : std::as_const(getoond))
            QCOMPARE(p, doel);
    }

    // The window goes while the question is open (the program is closed): no answer, no crash.
    void vensterWeg()
    {
        auto* splash = new QWidget;
        splash->resize(400, 300);
        splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QTimer::singleShot(0, splash, [splash] { splash->deleteLater(); });
        QPointer<QWidget> nog(splash);
        QtDialogs dialogs(QtDialogs::Plaats::InVenster);
        QCOMPARE(dialogs.askText(splash, QStringLiteral("WELKOM BIJ REKEN-UIL"), QStringLiteral("?")), QString());
        QVERIFY(!nog);
    }
};

QTEST_MAIN(TstQtDialogs)
#include "tst_qtdialogs.moc"
