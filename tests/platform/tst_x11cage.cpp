// The cage on a real X server: the server keeps the pointer inside the panel until it is let go.
// Runs only with QT_QPA_PLATFORM=xcb and a DISPLAY, e.g. under Xvfb; elsewhere it skips.
#include "DesktopCursorCage.h"
#include "QtDialogs.h"
#include "X11CursorCage.h"

#include <QApplication>
#include <QFrame>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>

namespace {
xcb_connection_t* verbinding()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Moves the pointer as the user would and returns where the server put it.
QPoint zetMuis(QPoint naar)
{
    xcb_connection_t* c = verbinding();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, int16_t(naar.x()), int16_t(naar.y()));
    xcb_query_pointer_reply_t* plek = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
    const QPoint p = plek ? QPoint(plek->root_x, plek->root_y) : QPoint(-1, -1);
    std::free(plek);
    return p;
}

QRect opScherm(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

struct Scherm {
    QWidget venster;
    QFrame* vak = new QFrame(&venster);
    QPushButton* knop = new QPushButton(QStringLiteral("7"), vak);
    Scherm()
    {
        venster.setGeometry(50, 60, 900, 600);
        vak->setGeometry(40, 480, 753, 81); // the digit panel's size at 96 dpi
        vak->setFrameShape(QFrame::Box);
        knop->setGeometry(10, 10, 60, 60);
    }
};

// Where a pointer sent far off ends up must lie inside the panel, at the corner nearest to it.
void vastInVak(const QRect& vak)
{
    QCOMPARE(zetMuis(QPoint(5, 5)), vak.topLeft());
    QCOMPARE(zetMuis(QPoint(1270, 1015)), vak.bottomRight());
}
} // namespace

class TstX11Cage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server: QT_QPA_PLATFORM=xcb and DISPLAY");
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    }

    void houdtVastTotLoslaten()
    {
        Scherm s;
        DesktopCursorCage kooi;
        QVERIFY(kooi.x11());
        // Caged before the panel is on the screen: the grab waits until the panel is mapped.
        kooi.confine(s.vak);
        QVERIFY(!kooi.x11()->houdtVast());
        s.venster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.venster));
        QTRY_VERIFY(kooi.x11()->houdtVast());
        QVERIFY(s.vak->internalWinId());
        QVERIFY(!s.knop->internalWinId());
        vastInVak(opScherm(s.vak));

        kooi.release();
        QVERIFY(!kooi.isConfined());
        QCOMPARE(zetMuis(QPoint(5, 5)), QPoint(5, 5));
    }

    void verbergenEnWeerTonen()
    {
        Scherm s;
        DesktopCursorCage kooi;
        QRect vak;
        QVERIFY(kooiEnVak(s, kooi, vak));

        s.venster.hide();
        QVERIFY(!kooi.x11()->houdtVast());
        QCOMPARE(zetMuis(QPoint(5, 5)), QPoint(5, 5));
        s.venster.show();
        QTRY_VERIFY(kooi.x11()->houdtVast());
        vastInVak(opScherm(s.vak));
    }

    void vakVerdwijnt()
    {
        Scherm s;
        DesktopCursorCage kooi;
        QRect vak;
        QVERIFY(kooiEnVak(s, kooi, vak));
        delete s.vak;
        QVERIFY(!kooi.isConfined());
        QVERIFY(!kooi.x11()->houdtVast());
        QCOMPARE(zetMuis(QPoint(5, 5)), QPoint(5, 5));
    }

    // The congratulation box opens over the panel while the cage holds: the pointer stays caged, and
    // the box's OK lies inside the panel and takes a real click. Once with the OK put in the middle of
    // the panel by hand, once as the program's own dialogs place the box.
    void berichtOverHetVak_data()
    {
        QTest::addColumn<bool>("programma");
        QTest::newRow("OK midden in het vak") << false;
        QTest::newRow("zoals het programma het plaatst") << true;
    }
    void berichtOverHetVak()
    {
        QFETCH(bool, programma);
        if (xdotool().isEmpty() && !qEnvironmentVariableIsEmpty("CI"))
            QFAIL("needs xdotool to click (package xdotool), and CI is set");
        if (xdotool().isEmpty())
            QSKIP("needs xdotool to click");
        Scherm s;
        DesktopCursorCage kooi;
        QRect vak;
        QVERIFY(kooiEnVak(s, kooi, vak));
        const Bericht bericht = toonBericht(vak, !programma, [&] {
            if (programma) {
                QtDialogs().message(&s.venster, proficiat(), Dialogs::Icon::None, s.vak);
                return;
            }
            QMessageBox(QMessageBox::NoIcon, QStringLiteral("Reken-uil"), proficiat(), QMessageBox::Ok,
                        &s.venster)
                .exec();
        });
        QCOMPARE(bericht.naOpenen, vak.topLeft());
        QVERIFY2(vak.contains(bericht.ok.center()),
                 qPrintable(QStringLiteral("OK at %1,%2 %3x%4, panel at %5,%6 %7x%8")
                                .arg(bericht.ok.x())
                                .arg(bericht.ok.y())
                                .arg(bericht.ok.width())
                                .arg(bericht.ok.height())
                                .arg(vak.x())
                                .arg(vak.y())
                                .arg(vak.width())
                                .arg(vak.height())));
        QVERIFY(bericht.geklikt);
        QVERIFY(kooi.x11()->houdtVast());
        vastInVak(vak);
    }

private:
    struct Bericht {
        QPoint naOpenen; // where the pointer went when sent far off while the box was open
        QRect ok;        // the OK button on the screen
        bool geklikt = false;
    };

    static QString xdotool() { return QStandardPaths::findExecutable(QStringLiteral("xdotool")); }

    static QString proficiat()
    {
        return QStringLiteral("Proficiat ! Je hebt de som opgelost !\r\n\r\nProbeer de volgende eens.");
    }

    static bool kooiEnVak(Scherm& s, DesktopCursorCage& kooi, QRect& vak)
    {
        s.venster.show();
        if (!QTest::qWaitForWindowExposed(&s.venster))
            return false;
        kooi.confine(s.vak);
        if (!QTest::qWaitFor([&] { return kooi.x11()->houdtVast(); }))
            return false;
        vak = opScherm(s.vak);
        return true;
    }

    // Runs `open` (which shows a modal box and returns when it closes); while the box is up, sends the
    // pointer far off, and clicks the box's OK with xdotool, as a child would. With `zetOpVak` the box
    // is first moved so that its OK lies in the middle of the panel.
    Bericht toonBericht(const QRect& vak, bool zetOpVak, const std::function<void()>& open)
    {
        Bericht b;
        QTimer::singleShot(0, this, [&] {
            auto* doos = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!doos || !QTest::qWaitForWindowExposed(doos))
                return;
            QTimer::singleShot(5000, doos, &QMessageBox::reject); // never hang when the click is lost
            connect(doos, &QMessageBox::buttonClicked, this, [&b] { b.geklikt = true; });
            QAbstractButton* ok = doos->button(QMessageBox::Ok);
            if (zetOpVak) {
                doos->move(doos->pos() + vak.center() - opScherm(ok).center());
                if (!QTest::qWaitFor([&] { return opScherm(ok).center() == vak.center(); }))
                    return;
            }
            b.naOpenen = zetMuis(QPoint(5, 5));
            b.ok = opScherm(ok);
            QProcess::execute(xdotool(), {QStringLiteral("mousemove"), QString::number(b.ok.center().x()),
                                          QString::number(b.ok.center().y()), QStringLiteral("click"),
                                          QStringLiteral("1")});
        });
        open();
        return b;
    }
};

QTEST_MAIN(TstX11Cage)
#include "tst_x11cage.moc"
