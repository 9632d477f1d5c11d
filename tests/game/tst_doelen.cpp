// Every target a child clicks is at least a centimetre on a laptop's screen (38 pixels at 96 dpi) and
// grows with the layout's scale: the marks, the digit buttons, the toolbar's pictures and the OK
// button of the box after a solved sum. The test runs once at each scale the program picks.
#include "QtDialogs.h"
#include "SchermFixture.h"
#include "Werkbalk.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

class TstDoelen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void allesGrootGenoeg();
};

void TstDoelen::allesGrootGenoeg()
{
    SchermFixture f(3);
    f.toon();
    QVERIFY(QTest::qWaitForWindowExposed(f.scherm.get()));
    // On the screen, in its pixels: at a larger scale each target is that much larger.
    const double schaal = f->devicePixelRatioF();
    QList<QPair<QString, QSize>> doelen;
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("lblGetal1(")))
            doelen.append({l->objectName(), l->size()});
    for (int d = 0; d <= 9; ++d)
        doelen.append({f.knop(d)->objectName(), f.knop(d)->size()});
    for (const Werkbalk::Knop& k : Werkbalk::knoppen)
        doelen.append({QLatin1String(k.naam), f.label(k.naam)->size()});
    QTimer::singleShot(0, f.scherm.get(), [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            doelen.append({QStringLiteral("OK"), box->button(QMessageBox::Ok)->size()});
            box->button(QMessageBox::Ok)->click();
        }
    });
    QtDialogs().feest(f.scherm.get(), QStringLiteral("Proficiat !"), f->findChild<QWidget*>(QStringLiteral("Frame1")),
                      f.knop(0)->size());
    QCOMPARE(doelen.size(), 10 + 10 + 7 + 1);
    for (const auto& [naam, maat] : doelen)
        QVERIFY2(std::min(maat.width(), maat.height()) >= 38, qPrintable(QStringLiteral("%1: %2 x %3 on the screen")
                                                                             .arg(naam)
                                                                             .arg(maat.width() * schaal)
                                                                             .arg(maat.height() * schaal)));
}

QTEST_MAIN(TstDoelen)
#include "tst_doelen.moc"
