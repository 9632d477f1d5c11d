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

class TestQtDialogs : public QObject {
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

    // A message over a widget: its OK button lies on that widget's middle, where a confined pointer
    // can reach it.
    void berichtOverHetPaneel()
    {
        SchermMetPaneel f;
        QWidget& scherm = f.scherm;
        QWidget* paneel = f.paneel;
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        bool gezien = false;
        zodraOpen(&scherm, [&](QFrame*, QDialog* box) {
            auto* ok = static_cast<QMessageBox*>(box)->button(QMessageBox::Ok);
            QVERIFY(ok);
            QCOMPARE(ok->mapTo(&scherm, ok->rect().center()), paneel->geometry().center());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            gezien = true;
        });
        QtDialogs(QtDialogs::Plaats::InVenster)
            .message(&scherm, QStringLiteral("Proficiat"), Dialogs::Icon::None, paneel);
        QVERIFY(gezien);
        QVERIFY(!scherm.findChild<QMessageBox*>());
    }

    // In a window of its own (X11), the message box comes on the screen where it stays, its OK
    // button on the panel's middle: shown elsewhere first and moved, it would leave a hole in the
    // game screen until that repaints.
    void eigenVensterMeteenOpZijnPlaats()
    {
        SchermMetPaneel f;
        QWidget& scherm = f.scherm;
        QWidget* paneel = f.paneel;
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        const QPoint doel = paneel->mapToGlobal(paneel->rect().center());
        QList<QPoint> getoond; // the OK button's middle each time the box came on the screen
        struct Kijker final : QObject {
            QList<QPoint>* getoond;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                auto* box = qobject_cast<QMessageBox*>(o);
                if (box && e->type() == QEvent::Show && !box->testAttribute(Qt::WA_DontShowOnScreen))
                    if (const QAbstractButton* ok = box->button(QMessageBox::Ok))
                        getoond->append(ok->mapToGlobal(ok->rect().center()));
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

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
