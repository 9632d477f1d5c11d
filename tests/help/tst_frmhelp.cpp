// The help screen in a window: its layout, the gradient, the lines in the pane, the end of a pass,
// help files that give nothing to scroll, and closing.
#include "HelpScroll.h"
#include "Middenvlak.h"
#include "Opmaak.h"
#include "ProgramFolder.h"
#include "RegelTekenaar.h"
#include "Schaal.h"
#include "Vlak.h"
#include "frmHelp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <sys/stat.h>

namespace {
// A program folder of its own with the help file given.
struct HelpFixture {
    QTemporaryDir map;
    explicit HelpFixture(const QByteArray& tekst)
    {
        QDir(map.path()).mkpath(QStringLiteral("Data"));
        schrijf(tekst);
        ProgramFolder::setOverride(map.path());
    }
    ~HelpFixture() { ProgramFolder::setOverride(QString()); }
    QString pad() const { return map.filePath(QStringLiteral("Data/Help.txt")); }
    void schrijf(const QByteArray& tekst) const
    {
        QFile f(pad());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tekst);
    }
};

QByteArray regels(int n)
{
    QByteArray b;
    for (int k = 1; k <= n; ++k)
        b += "Regel " + QByteArray::number(k) + " \xC3\x89\xC3\x85 gjy\r\n"; // tall and low glyphs
    return b;
}

// The frame the pane shows now.
QImage paneel(frmHelp& h)
{
    return h.picEinde->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Shows a help screen and draws one frame with line 1's top at y.
void toonRegel1Op(frmHelp& h, int y)
{
    h.show();
    h.scroll.TekstY = y - HelpScroll::Afstand;
    h.tmrVeld_Timer();
}
} // namespace

class TstFrmHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void venster();
    void achtergrond();
    void regelKleur_data();
    void regelKleur();
    void gecentreerd_data();
    void gecentreerd();
    void langeRegel_data();
    void langeRegel();
    void zelfdeBeeldAlsAlleRegels();
    void eindeVanDeRonde();
    void niets_data();
    void niets();
    void tweeSchermen();
    void sluiten_data();
    void sluiten();
    void escape_data();
    void escape();
    void inHetSpelvenster();
    void geleverdeTekstPast();
};

void TstFrmHelp::venster()
{
    HelpFixture f(regels(10));
    frmHelp h;
    h.show();
    QCOMPARE(h.windowTitle(), QStringLiteral("   UITLEG  BIJ  REKEN-UIL"));
    QVERIFY(h.windowFlags().testFlag(Qt::Tool));
    QVERIFY(!h.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!h.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    QCOMPARE(h.size(), QSize(561, 328));
    QCOMPARE(h.minimumSize(), h.maximumSize());
    QCOMPARE(h.geometry().center(), h.screen()->availableGeometry().center()); // without a game screen
    QCOMPARE(h.palette().color(QPalette::Window), QColor(224, 224, 224));
    QCOMPARE(h.picEinde->geometry(), QRect(0, 0, 561, 281));
    QCOMPARE(h.picBuffer.size(), QSize(561, 281));
    QCOMPARE(h.cmdEinde->geometry(), QRect(248, 288, 81, 33));
    QCOMPARE(h.cmdEinde->text(), QStringLiteral("Sluiten"));
    QVERIFY(!h.cmdEinde->isVisible());
    QVERIFY(h.tmrVeld->isActive());
    QCOMPARE(h.tmrVeld->interval(), 40);
    QCOMPARE(h.scroll.AantalRegels(), 10);
    QCOMPARE(h.scroll.TekstY, 281);
    h.tmrVeld_Timer();
    QCOMPARE(h.scroll.TekstY, 280);
}

void TstFrmHelp::achtergrond()
{
    HelpFixture f(regels(1));
    frmHelp h;
    h.show();
    h.tmrVeld_Timer(); // the text still lies below the pane
    const QImage beeld = paneel(h);
    QCOMPARE(beeld.size(), QSize(561, 281));
    int vorige = 256;
    for (int y = 0; y < beeld.height(); ++y) {
        const QRgb eerste = beeld.pixel(0, y);
        QCOMPARE(qRed(eerste), 0);
        QCOMPARE(qGreen(eerste), 0);
        // every row one colour from edge to edge, a little darker than the one above
        for (int x = 1; x < beeld.width(); ++x)
            QVERIFY2(beeld.pixel(x, y) == eerste, qPrintable(QStringLiteral("row %1, column %2").arg(y).arg(x)));
        QVERIFY2(qBlue(eerste) <= vorige && vorige - qBlue(eerste) <= 2, qPrintable(QString::number(y)));
        vorige = qBlue(eerste);
    }
    QCOMPARE(beeld.pixel(0, 0), qRgb(0, 0, 255));
    QVERIFY(qBlue(beeld.pixel(0, 280)) <= 1);
    QVERIFY(qAbs(qBlue(beeld.pixel(0, 140)) - 128) <= 2);
}

void TstFrmHelp::regelKleur_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("rood"); // the red (and green) of the text, -1 for black text
    QTest::newRow("low: white") << 250 << 255;
    QTest::newRow("240: white") << 240 << 255;
    QTest::newRow("100: light blue") << 100 << 109;
    QTest::newRow("31: blue") << 31 << 34;
    QTest::newRow("20: black") << 20 << -1;
}

// Fully covered pixels of the stems show the text colour itself.
void TstFrmHelp::regelKleur()
{
    QFETCH(int, y);
    QFETCH(int, rood);
    HelpFixture f("HHHH HHHH\r\n");
    frmHelp h;
    toonRegel1Op(h, y);
    const QImage beeld = paneel(h);
    int meesteRood = 0, minsteBlauw = 255, groenAlsRood = 0;
    for (int r = y; r < y + HelpScroll::Afstand; ++r)
        for (int x = 0; x < beeld.width(); ++x) {
            const QRgb p = beeld.pixel(x, r);
            meesteRood = qMax(meesteRood, qRed(p));
            minsteBlauw = qMin(minsteBlauw, qBlue(p));
            groenAlsRood += qGreen(p) == qRed(p);
        }
    QCOMPARE(groenAlsRood, HelpScroll::Afstand * beeld.width());
    if (rood >= 0) {
        QCOMPARE(meesteRood, rood);
    } else {
        QCOMPARE(meesteRood, 0);
        QCOMPARE(minsteBlauw, 0);
    }
}

void TstFrmHelp::gecentreerd_data()
{
    QTest::addColumn<QByteArray>("regel");
    QTest::addColumn<bool>("breder");
    QTest::newRow("short") << QByteArray("HALLO") << false;
    QTest::newRow("two lines' width") << QByteArray(60, 'M') << true;
    QTest::newRow("much wider") << QByteArray(300, 'W') << true;
    QTest::newRow("1 MB without a line end") << QByteArray("Klik op het vraagteken. ").repeated(44000) << true;
}

// The columns with text in the line's rows: a short line stands in the middle; a wider one runs
// past both edges and is cut off there, not wrapped or shortened.
void TstFrmHelp::gecentreerd()
{
    QFETCH(QByteArray, regel);
    QFETCH(bool, breder);
    HelpFixture f(regel);
    frmHelp h;
    toonRegel1Op(h, 255);
    const QImage beeld = paneel(h);
    int links = beeld.width(), rechts = -1;
    for (int r = 255; r < 255 + HelpScroll::Afstand; ++r)
        for (int x = 0; x < beeld.width(); ++x)
            if (qRed(beeld.pixel(x, r)) > 128) {
                links = qMin(links, x);
                rechts = qMax(rechts, x);
            }
    QVERIFY(rechts >= 0);
    if (breder) {
        QVERIFY2(links <= 3 && rechts >= beeld.width() - 4,
                 qPrintable(QStringLiteral("%1..%2").arg(links).arg(rechts)));
        QCOMPARE(h.picBuffer.height(), 281); // nothing wrapped onto a second row
        QCOMPARE(h.scroll.regel(1), QString::fromLatin1(regel));
    } else {
        QVERIFY(links > 100);
        QVERIFY2(qAbs((links + rechts) / 2.0 - 280) <= 1.5,
                 qPrintable(QStringLiteral("%1..%2").arg(links).arg(rechts)));
    }
}

void TstFrmHelp::langeRegel_data()
{
    QTest::addColumn<QString>("regel");
    QTest::addColumn<QString>("alleen"); // the characters the drawn part holds; empty: the whole line
    QTest::newRow("short: whole") << QStringLiteral("HALLO") << QString();
    QTest::newRow("1000 characters: whole") << QString(1000, QLatin1Char('W')) << QString();
    QTest::newRow("1 MB") << QString(1 << 20, QLatin1Char('m')) << QStringLiteral("m");
    // The middle of its width lies well inside the wide letters, not at the middle character.
    QTest::newRow("narrow, then as many wide")
        << QString(5000, QLatin1Char('i')) + QString(5000, QLatin1Char('W')) << QStringLiteral("W");
    QTest::newRow("pairs of surrogates") << QStringLiteral("\U0001F989").repeated(3000) << QStringLiteral("\U0001F989");
}

// Of a long line only the part that can reach the pane is laid out and drawn: it stays short, covers
// the pane from edge to edge, and stands where the whole line centred would put it.
void TstFrmHelp::langeRegel()
{
    QFETCH(QString, regel);
    QFETCH(QString, alleen);
    const QImage vlak(561, 281, QImage::Format_RGB32);
    const QFontMetricsF maat(arial(HelpScroll::Punten), &vlak);
    const RegelTekenaar::Deel d = RegelTekenaar::deel(regel, maat, vlak.width());
    const QString getekend = regel.sliced(d.van, d.lengte);
    const qreal breedte = maat.horizontalAdvance(getekend);
    if (alleen.isEmpty()) {
        QCOMPARE(getekend, regel);
        QCOMPARE(d.links, -breedte / 2);
        return;
    }
    QVERIFY2(d.lengte <= 2000, qPrintable(QString::number(d.lengte)));
    QVERIFY2(d.links <= -vlak.width() / 2.0 && d.links + breedte >= vlak.width() / 2.0,
             qPrintable(QStringLiteral("%1 + %2").arg(d.links).arg(breedte)));
    QVERIFY(!getekend.isEmpty());
    QCOMPARE(getekend.count(alleen) * alleen.size(), getekend.size());
}

// Lines out of the pane are left out; the frame must not show the difference. The reference prints
// every line, wherever it falls.
void TstFrmHelp::zelfdeBeeldAlsAlleRegels()
{
    HelpFixture f(regels(300));
    frmHelp h;
    h.show();
    for (int tekstY : {281, 263, 100, 0, -17, -300, -2000, -5000, -5150, -5400}) {
        h.scroll.TekstY = tekstY;
        h.tmrVeld_Timer();
        HelpScroll getekend = h.scroll; // as it was before the tick's step
        getekend.TekstY = tekstY;
        QImage ref = h.picBackBuffer.copy();
        QPainter p(&ref);
        RegelTekenaar(arial(12)).teken(p, getekend, 1, getekend.AantalRegels(), ref.width());
        p.end();
        QVERIFY2(h.picEinde->beeld() == ref, qPrintable(QString::number(tekstY)));
        QVERIFY(paneel(h) == ref);
    }
}

void TstFrmHelp::eindeVanDeRonde()
{
    HelpFixture f(regels(10));
    frmHelp h;
    h.show();
    const QPoint plaats = h.geometry().topLeft();
    const int H = h.picBuffer.height();
    for (int tik = 1; tik <= H + 206; ++tik)
        h.tmrVeld_Timer();
    QVERIFY(!h.cmdEinde->isVisible());
    QCOMPARE(h.scroll.TekstY, -206);

    // The load steps run again in the last tick of the pass: the file is read anew, the window placed
    // again, the timer started again.
    f.schrijf("Nieuw\r\n");
    h.move(plaats + QPoint(50, 70));
    h.tmrVeld->stop();
    h.tmrVeld_Timer();
    QVERIFY(h.cmdEinde->isVisible());
    QCOMPARE(h.scroll.TekstY, H - 1);
    QCOMPARE(h.scroll.AantalRegels(), 1);
    QCOMPARE(h.scroll.regel(1), QStringLiteral("Nieuw"));
    QCOMPARE(h.geometry().topLeft(), plaats);
    QVERIFY(h.tmrVeld->isActive());
    QCOMPARE(h.tmrVeld->interval(), 40);

    for (int tik = 0; tik < 100; ++tik)
        h.tmrVeld_Timer();
    QVERIFY(h.cmdEinde->isVisible());
}

void TstFrmHelp::niets_data()
{
    QTest::addColumn<QString>("wat");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("empty") << QStringLiteral("empty");
    QTest::newRow("a folder in its place") << QStringLiteral("folder");
    QTest::newRow("a FIFO in its place") << QStringLiteral("fifo");
}

// Nothing to scroll: the close button shows at once, for the window has no other way to close.
void TstFrmHelp::niets()
{
    QFETCH(QString, wat);
    HelpFixture f("");
    QFile::remove(f.pad());
    if (wat == QLatin1String("empty"))
        f.schrijf("");
    else if (wat == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(f.pad()));
    else if (wat == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(f.pad()).constData(), 0600), 0);
    frmHelp h;
    h.show();
    QCOMPARE(h.scroll.AantalRegels(), 0);
    QVERIFY(h.cmdEinde->isVisible());
    h.tmrVeld_Timer();
    QVERIFY(h.cmdEinde->isVisible());
    QCOMPARE(paneel(h).pixel(0, 0), qRgb(0, 0, 255));
    QTest::mouseClick(h.cmdEinde, Qt::LeftButton);
    QVERIFY(!h.isVisible());
}

void TstFrmHelp::tweeSchermen()
{
    HelpFixture f(regels(40));
    frmHelp a, b;
    a.show();
    b.show();
    QCOMPARE(a.geometry(), b.geometry());
    a.scroll.TekstY = b.scroll.TekstY = 100;
    for (int i = 0; i < 3; ++i)
        a.tmrVeld_Timer();
    b.tmrVeld_Timer();
    QCOMPARE(a.scroll.TekstY, 97);
    QCOMPARE(b.scroll.TekstY, 99);
    const QImage vanB = paneel(b);
    QVERIFY(paneel(a) != vanB);
    a.tmrVeld_Timer(); // a's tick leaves b's pane alone
    QCOMPARE(paneel(b), vanB);
    QCOMPARE(b.scroll.TekstY, 99);
    QVERIFY(a.tmrVeld != b.tmrVeld && a.tmrVeld->isActive() && b.tmrVeld->isActive());
}

void TstFrmHelp::sluiten_data()
{
    QTest::addColumn<int>("toets"); // 0: a click
    QTest::newRow("click") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Once the button shows it has the focus, so the keys close the window as well as a click.
void TstFrmHelp::sluiten()
{
    QFETCH(int, toets);
    HelpFixture f(regels(2));
    QPointer<frmHelp> h = new frmHelp;
    h->setAttribute(Qt::WA_DeleteOnClose);
    h->show();
    while (!h->cmdEinde->isVisible())
        h->tmrVeld_Timer();
    h->tmrVeld_Timer();
    QCOMPARE(h->focusWidget(), h->cmdEinde);
    QTimer* timer = h->tmrVeld;
    QVERIFY(timer->isActive());
    if (toets)
        QTest::keyClick(h->focusWidget(), Qt::Key(toets));
    else
        QTest::mouseClick(h->cmdEinde, Qt::LeftButton);
    QVERIFY(!timer->isActive());
    QVERIFY(!h->isVisible());
    QTRY_VERIFY(h.isNull());
}

void TstFrmHelp::escape_data()
{
    QTest::addColumn<bool>("knopZichtbaar");
    QTest::newRow("as it opens") << false;
    QTest::newRow("with its button") << true;
}

// The screen takes the keys from the window that opened it, and Escape closes it whether or not its
// button shows yet.
// Drawn inside the game's window (where the desktop places windows itself): on the middle of the
// layout there, also after the window changes size, and each help screen with an Escape of its own.
void TstFrmHelp::inHetSpelvenster()
{
    HelpFixture f(regels(2));
    QWidget spel;
    spel.resize(1280, 700);
    spel.show();
    QVERIFY(QTest::qWaitForWindowActive(&spel));
    QPointer<frmHelp> een = new frmHelp, twee = new frmHelp;
    for (frmHelp* h : {een.data(), twee.data()}) {
        h->setAttribute(Qt::WA_DeleteOnClose);
        h->legIn(&spel);
        h->show();
    }
    const auto midden = [&] { return frmHelp::opmaakMidden(Middenvlak::plaats(spel.size(), Schaal::spelscherm)); };
    QVERIFY(!twee->isWindow());
    QCOMPARE(twee->geometry().center(), midden());
    QCOMPARE(twee->geometry().center(), QPoint(640, 348)); // the layout 240 px in and 48 down
    spel.resize(900, 800);
    QTRY_COMPARE(een->geometry().center(), midden());
    QCOMPARE(twee->geometry().center(), midden());
    // The one shown last has the keys; Escape closes it alone.
    QCOMPARE(QApplication::focusWidget(), twee.data());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!twee);
    QVERIFY(een && een->isVisible());
    // Another game screen takes it over, shown, on its layout's middle.
    QWidget ander;
    ander.resize(Schaal::spelscherm);
    ander.show();
    een->legIn(&ander);
    QCOMPARE(een->parentWidget(), &ander);
    QVERIFY(een->isVisible());
    QCOMPARE(een->geometry().center(), QPoint(400, 300));
    spel.resize(1280, 700);
    QCOMPARE(een->geometry().center(), QPoint(400, 300));
}

void TstFrmHelp::escape()
{
    QFETCH(bool, knopZichtbaar);
    HelpFixture f(regels(2));
    QWidget spel;
    spel.show();
    QVERIFY(QTest::qWaitForWindowActive(&spel));
    QPointer<frmHelp> h = new frmHelp;
    h->setAttribute(Qt::WA_DeleteOnClose);
    h->show();
    QVERIFY(QTest::qWaitForWindowActive(h));
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->window(), h.data());
    if (knopZichtbaar)
        while (!h->cmdEinde->isVisible())
            h->tmrVeld_Timer();
    QCOMPARE(h->cmdEinde->isVisible(), knopZichtbaar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!h->isVisible());
    QTRY_VERIFY(h.isNull());
}

// Every line of the delivered text fits the pane in the text's font.
void TstFrmHelp::geleverdeTekstPast()
{
    QFile bestand(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Data/Help.txt"));
    QVERIFY(bestand.open(QIODevice::ReadOnly));
    const QStringList tekst = HelpScroll::leesTekst(bestand.readAll());
    QVERIFY(tekst.size() >= 20);
    const QImage vlak(561, 281, QImage::Format_RGB32);
    const QFontMetrics m(arial(HelpScroll::Punten), &vlak);
    for (const QString& r : tekst)
        QVERIFY2(m.horizontalAdvance(r) <= vlak.width() - 20, qPrintable(r));
    // The keys for playing without a mouse are explained.
    const QString alles = tekst.join(QLatin1Char('\n'));
    for (const char* toets :
         {"Tab", "Spatie", "Enter", "F1", "Ctrl+I", "Ctrl+M", "Ctrl+N", "Ctrl+P", "Ctrl+,", "Ctrl+Q", "Escape"})
        QVERIFY2(alles.contains(QLatin1String(toets)), toets);
    // The two ticks of the settings panel are explained, and that a wrong digit brings a tip.
    for (const char* uitleg : {"vinkje Sommen op maat", "vinkje Voorlezen",
                               "Fout ? Dan gaat er 1 punt af\n"
                               "en wordt het vraagteken rood.\n"
                               "Je krijgt dan een tip"})
        QVERIFY2(alles.contains(QLatin1String(uitleg)), uitleg);
}

QTEST_MAIN(TstFrmHelp)
#include "tst_frmhelp.moc"
