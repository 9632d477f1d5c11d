// The info screen: its layout, the two links, the agreement that cannot be changed, and the way back.
#include "Kleur.h"
#include "Maker.h"
#include "TestDoubles.h"
#include "Twips.h"
#include "Uiterlijk.h"
#include "frmGebruik.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

class TstGebruik : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plaatsen_data();
    void plaatsen();
    void links();
    void klikGlijdtAf();
    void overeenkomst();
    void altA();
    void linksMetToetsen_data();
    void linksMetToetsen();
    void handOverDeLinks();
    void logoScherp();
};

void TstGebruik::plaatsen_data()
{
    Plaatsen::kolommen();
    const auto rij = Plaatsen::rij;
    rij("imgLogo", 360, 240, 3240, 2220, "");
    rij("lblEmail", 3840, 240, 1095, 375, "Arial 12 vet #000080 links");
    rij("lblWebsite", 3840, 1680, 1455, 375, "Arial 12 vet #000080 links");
    rij("lblGebruik", 360, 2760, 4455, 495, "Arial 14.25 vet onderlijnd #ff0000 links");
    rij("Text2", 360, 3360, 11535, 3735, "");
    rij("cmdSluit", 4680, 7440, 3375, 615, "Arial 9.75 vet");
}

void TstGebruik::plaatsen()
{
    FakeLinks links;
    frmGebruik info(links);
    QCOMPARE(info.windowTitle(), QStringLiteral("   KLAVER - Uw partner in educatieve software"));
    QCOMPARE(info.palette().color(QPalette::Window), QColor(224, 224, 224));
    Plaatsen::controleer(&info);
}

void TstGebruik::links()
{
    FakeLinks links;
    frmGebruik info(links);
    QCOMPARE(info.lblMail->text(), Maker::email);
    QCOMPARE(info.lblURL->text(), Maker::website);
    for (QLabel* l : {info.lblMail, info.lblURL}) {
        QCOMPARE(uiterlijk(l), QStringLiteral("Arial 12 vet #0000ff links"));
        // The link text is never cut off; its box starts where the layout puts it.
        QVERIFY(l->width() >= l->sizeHint().width());
        QCOMPARE(l->height(), Twips::size(0, 375).height());
    }
    QCOMPARE(info.lblMail->pos(), Twips::point(5280, 240));
    QCOMPARE(info.lblURL->pos(), Twips::point(5280, 1680));

    QTest::mouseClick(info.lblMail, Qt::LeftButton);
    QTest::mouseClick(info.lblURL, Qt::LeftButton);
    QTest::mouseClick(info.lblMail, Qt::LeftButton);
    QCOMPARE(links.opened.size(), 3);
    const QUrl mail = links.opened.at(0);
    QCOMPARE(mail.toString(QUrl::FullyEncoded),
             QStringLiteral("mailto:info@klaver-educatief.nl?subject=Een%20bedenking,%20een%20vraagje,%20...%20voor%20"
                            "KLAVER."));
    QCOMPARE(QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Een bedenking, een vraagje, ... voor KLAVER."));
    QCOMPARE(links.opened.at(1).toString(QUrl::FullyEncoded), QStringLiteral("https://www.klaver-educatief.nl"));
    QCOMPARE(links.opened.at(2), mail);
    // A right click opens nothing.
    QTest::mouseClick(info.lblURL, Qt::RightButton);
    QCOMPARE(links.opened.size(), 3);
}

void TstGebruik::klikGlijdtAf()
{
    // Pressed on a link and released elsewhere: no click.
    FakeLinks links;
    frmGebruik info(links);
    QTest::mousePress(info.lblMail, Qt::LeftButton);
    QTest::mouseRelease(info.lblMail, Qt::LeftButton, {}, QPoint(-5, -5));
    QTest::mousePress(info.lblMail, Qt::LeftButton);
    QTest::mouseRelease(info.lblURL, Qt::LeftButton);
    QVERIFY(links.opened.isEmpty());
}

void TstGebruik::overeenkomst()
{
    FakeLinks links;
    frmGebruik info(links);
    QFile bron(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Data/Overeenkomst.txt"));
    QVERIFY(bron.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(bron.readAll());
    QCOMPARE(info.Text2->toPlainText(), tekst);
    QCOMPARE(info.Text2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(info.Text2->palette().color(QPalette::Base), Kleur::lichtgeel);

    info.show();
    QVERIFY(QTest::qWaitForWindowActive(&info));
    info.Text2->setFocus();
    QTest::keyClicks(info.Text2, QStringLiteral("xyz"));
    QTest::keyClick(info.Text2, Qt::Key_Backspace);
    QTest::keyClick(info.Text2, Qt::Key_Delete);
    QTest::keyClick(info.Text2, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(info.Text2->isReadOnly());
    QCOMPARE(info.Text2->toPlainText(), tekst);
    // It still scrolls by keyboard and can be selected.
    info.Text2->resize(info.Text2->width(), 60);
    QTest::keyClick(info.Text2, Qt::Key_PageDown);
    QVERIFY(info.Text2->verticalScrollBar()->value() > 0);
    QTest::keyClick(info.Text2, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(info.Text2->textCursor().selectedText().size(), tekst.size());
}

void TstGebruik::altA()
{
    FakeLinks links;
    frmGebruik info(links);
    info.txtKeuze = 1;
    // The caption goes on two lines where one is too narrow; every word stays in view.
    QString opschrift = info.cmdSluit->text();
    for (const QString& regel : opschrift.split(QLatin1Char('\n')))
        QVERIFY(info.cmdSluit->fontMetrics().horizontalAdvance(QString(regel).remove(QLatin1Char('&'))) <
                info.cmdSluit->width());
    QCOMPARE(opschrift.replace(QLatin1Char('\n'), QLatin1Char(' ')),
             QStringLiteral("Ik heb de overeenkomst gelezen en ga &akkoord"));
    QSignalSpy terug(&info, &ZijScherm::terug);
    QSignalSpy geklikt(info.cmdSluit, &QPushButton::clicked);
    info.show();
    QVERIFY(QTest::qWaitForWindowActive(&info));
    // From the agreement too, not only with the button in focus.
    info.Text2->setFocus();
    QTest::keyClick(&info, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(geklikt.count(), 1);
    QCOMPARE(terug.count(), 1);
    QCOMPARE(terug.at(0).at(0).toInt(), 1);
}

void TstGebruik::linksMetToetsen_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("toets");
    QTest::addColumn<QString>("link");
    // The keys start on the button; Tab goes on to the mail link, then the web link.
    QTest::newRow("mail, Enter") << 1 << int(Qt::Key_Return) << QStringLiteral("mailto");
    QTest::newRow("mail, Enter of the keypad") << 1 << int(Qt::Key_Enter) << QStringLiteral("mailto");
    QTest::newRow("web, Enter") << 2 << int(Qt::Key_Return) << QStringLiteral("https");
    QTest::newRow("web, Space") << 2 << int(Qt::Key_Space) << QStringLiteral("https");
}

// Both links are reached by Tab alone, show that they have the keys, and open on Enter; the way
// back stays where it was.
void TstGebruik::linksMetToetsen()
{
    QFETCH(int, tabs);
    QFETCH(int, toets);
    QFETCH(QString, link);
    FakeLinks links;
    frmGebruik info(links);
    QSignalSpy terug(&info, &ZijScherm::terug);
    info.show();
    QVERIFY(QTest::qWaitForWindowActive(&info));
    QCOMPARE(QApplication::focusWidget(), info.cmdSluit);
    const QImage zonder = info.lblMail->grab().toImage();
    for (int k = 0; k < tabs; ++k)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QLabel* doel = tabs == 1 ? info.lblMail : info.lblURL;
    QCOMPARE(QApplication::focusWidget(), doel);
    if (doel == info.lblMail)
        QVERIFY(info.lblMail->grab().toImage() != zonder); // a focus mark
    QTest::keyClick(doel, Qt::Key(toets), toets == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(links.opened.size(), 1);
    QCOMPARE(links.opened.at(0).scheme(), link);
    QVERIFY(terug.isEmpty());
    // Round again: past the agreement and the button back to the mail link.
    for (int k = 0; k < 5 - tabs; ++k)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), info.lblMail);
}

void TstGebruik::handOverDeLinks()
{
    FakeLinks links;
    frmGebruik info(links);
    // At the screen's pixels, taken as they are: where the program is drawn larger, so is the hand,
    // from its rendering at twice the size, with the fingertip still the hot spot.
    const qreal ratio = qApp->devicePixelRatio();
    for (QLabel* l : {info.lblMail, info.lblURL}) {
        const QCursor c = l->cursor();
        QCOMPARE(c.shape(), Qt::BitmapCursor);
        QCOMPARE(c.pixmap().size(), (QSizeF(32, 32) * ratio).toSize());
        QCOMPARE(c.hotSpot(), (QPointF(13, 5) * ratio).toPoint());
        const QImage hand = c.pixmap().toImage();
        QVERIFY(qAlpha(hand.pixel(c.hotSpot())) > 128);
        QCOMPARE(qAlpha(hand.pixel(c.hotSpot() - QPoint(0, qRound(4 * ratio)))), 0); // above the fingertip
    }
    // Elsewhere on the screen the pointer is the ordinary one.
    QCOMPARE(info.lblEmail->cursor().shape(), Qt::ArrowCursor);

    // Without the picture the desktop's hand takes its place.
    Q_CLEANUP_RESOURCE(ui);
    frmGebruik zonder(links);
    QCOMPARE(zonder.lblMail->cursor().shape(), Qt::PointingHandCursor);
    Q_INIT_RESOURCE(ui);
}

// The logo at the screen's pixels: on a larger screen from its rendering at twice the size.
void TstGebruik::logoScherp()
{
    FakeLinks links;
    frmGebruik info(links);
    const qreal ratio = qApp->devicePixelRatio();
    const QPixmap logo = info.imgLogo->pixmap();
    QCOMPARE(logo.devicePixelRatio(), ratio);
    QCOMPARE(logo.size(), (QSizeF(QImage(QStringLiteral(":/ui/klaver.png")).size()) * ratio).toSize());
}

QTEST_MAIN(TstGebruik)
#include "tst_gebruik.moc"
