// The mascot's stage: what it shows of a frame, and how little of it is painted again when one frame
// follows another.

#include "Toneel.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QTest>

namespace {

QImage picture(QColor colour, const QList<QPoint>& others = {}, QColor other = Qt::black)
{
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    for (const QPoint& p : others)
        image.setPixelColor(p, other);
    return image;
}

// Records the regions the stage is asked to paint.
struct PaintLog : QObject {
    QList<QRegion> regions;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// A teal screen with the stage at (30, 40), 20 x 10 pixels, and three frames: the second differs
// from the first in two pixels, the third equals the second.
struct Stage {
    QWidget window;
    Toneel* toneel = new Toneel(&window);
    QList<QImage> frames{picture(Qt::red), picture(Qt::red, {{3, 2}, {7, 5}}, Qt::blue),
                         picture(Qt::red, {{3, 2}, {7, 5}}, Qt::blue)};
    PaintLog log;

    Stage()
    {
        window.resize(200, 100);
        window.setAutoFillBackground(true);
        QPalette teal;
        teal.setColor(QPalette::Window, Qt::darkCyan);
        window.setPalette(teal);
        toneel->setGeometry(30, 40, 20, 10);
        toneel->installEventFilter(&log);
    }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // Shows frame k, as a tick of the frame timer does, and lets the toolkit catch up.
    void step(int k)
    {
        log.regions.clear();
        toneel->toon(frames[k]);
        QCoreApplication::processEvents();
    }
    QColor shown(QPoint p) { return window.grab().toImage().pixelColor(toneel->pos() + p); }
};

} // namespace

class TstToneel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void difference_data();
    void difference();
    void showsTheFrame();
    void repaintsOnlyWhatChanged();
    void paintsItsFrameAtOnce();
    void stretchesTheFrameOverItself();
    void onScreenAsPaintedAfresh();
};

void TstToneel::difference_data()
{
    QTest::addColumn<QImage>("a");
    QTest::addColumn<QImage>("b");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("equal") << picture(Qt::red) << picture(Qt::red) << QRect();
    QTest::newRow("one pixel") << picture(Qt::red) << picture(Qt::red, {{4, 6}}) << QRect(4, 6, 1, 1);
    QTest::newRow("one box around all") << picture(Qt::red) << picture(Qt::red, {{3, 2}, {7, 5}, {5, 9}})
                                        << QRect(3, 2, 5, 8);
    QTest::newRow("first and last pixel")
        << picture(Qt::red) << picture(Qt::red, {{0, 0}, {19, 9}}) << QRect(0, 0, 20, 10);
    QTest::newRow("in either picture") << picture(Qt::red, {{2, 8}}) << picture(Qt::red, {{15, 1}})
                                       << QRect(2, 1, 14, 8);
    QTest::newRow("another size") << picture(Qt::red) << QImage(4, 3, QImage::Format_ARGB32_Premultiplied)
                                  << QRect(0, 0, 20, 10);
    QTest::newRow("nothing before") << QImage() << picture(Qt::red) << QRect(0, 0, 20, 10);
}

void TstToneel::difference()
{
    QFETCH(QImage, a);
    QFETCH(QImage, b);
    QTEST(Toneel::verschil(a, b), "expected");
}

void TstToneel::showsTheFrame()
{
    Stage s;
    QVERIFY(s.show());
    QCOMPARE(s.shown({3, 2}), QColor(Qt::darkCyan)); // nothing to show yet: the screen shows through

    s.step(0);
    QCOMPARE(s.shown({3, 2}), QColor(Qt::red));
    s.step(1);
    QCOMPARE(s.shown({3, 2}), QColor(Qt::blue));
    QCOMPARE(s.shown({4, 2}), QColor(Qt::red));
    // Transparent pixels let the screen under the stage show.
    s.toneel->toon(picture(Qt::transparent, {{4, 4}}, Qt::green));
    QCOMPARE(s.shown({3, 4}), QColor(Qt::darkCyan));
    QCOMPARE(s.shown({4, 4}), QColor(Qt::green));

    s.toneel->toon(QImage());
    QVERIFY(!s.toneel->isHidden()); // shows nothing, but stays
    QCOMPARE(s.shown({4, 4}), QColor(Qt::darkCyan));
}

void TstToneel::repaintsOnlyWhatChanged()
{
    Stage s;
    QVERIFY(s.show());
    s.step(0);
    QVERIFY(QTest::qWaitFor([&] { return !s.log.regions.isEmpty(); }));

    s.step(1); // two pixels differ: one rectangle around both
    QCOMPARE(s.log.regions, QList<QRegion>{QRegion(3, 2, 5, 4)});

    // The same picture again asks for no painting at all.
    s.step(2);
    QVERIFY(s.log.regions.isEmpty());
}

void TstToneel::paintsItsFrameAtOnce()
{
    Stage s;
    QVERIFY(s.show());
    s.step(0);
    QVERIFY(QTest::qWaitFor([&] { return !s.log.regions.isEmpty(); }));
    s.log.regions.clear();
    s.toneel->toon(s.frames[1]);
    // Painted before toon() returned, without another turn of the event loop.
    QCOMPARE(s.log.regions, QList<QRegion>{QRegion(3, 2, 5, 4)});
    QCoreApplication::processEvents();
    QCOMPARE(s.log.regions.size(), 1);
}

// A frame of the logical screen's size is stretched over the whole stage, as the label that held
// it did.
void TstToneel::stretchesTheFrameOverItself()
{
    Stage s;
    s.toneel->setGeometry(30, 40, 40, 20);
    QVERIFY(s.show());
    QImage quarters(2, 2, QImage::Format_ARGB32_Premultiplied);
    quarters.fill(Qt::red);
    quarters.setPixelColor(1, 1, Qt::blue);
    s.toneel->toon(quarters);
    const qreal dpr = s.window.devicePixelRatioF();
    QCOMPARE(s.toneel->beeld().size(), QSize(qRound(40 * dpr), qRound(20 * dpr)));
    QCOMPARE(s.shown({2, 2}), QColor(Qt::red));
    QCOMPARE(s.shown({37, 17}), QColor(Qt::blue));
}

// What the window shows after frame after frame, each painting only its changed rectangle, is what
// painting the whole window afresh gives: no stale pixels, also where a scale of 1.5 rounds the
// rectangle (ctest runs this case at that scale too).
void TstToneel::onScreenAsPaintedAfresh()
{
    Stage s;
    // Frame 2 differs from frame 0 near the top and near the bottom.
    s.frames[2] = picture(Qt::red, {{1, 1}, {2, 1}, {17, 8}, {18, 9}}, Qt::green);
    QVERIFY(s.show());
    const QRect stage(30, 40, 20, 10);
    const qreal dpr = s.window.devicePixelRatioF();
    const QRect device = QRectF(stage.x() * dpr, stage.y() * dpr, stage.width() * dpr, stage.height() * dpr).toRect();
    for (const int k : {0, 2, 1, 2, 0}) {
        s.toneel->toon(s.frames[k]);
        QCoreApplication::processEvents();
        // The window's backing store: what the last paints left, as the display was sent it.
        const auto* painted = dynamic_cast<const QImage*>(s.window.backingStore()->paintDevice());
        QVERIFY(painted);
        const QImage shown = painted->convertToFormat(QImage::Format_RGB32);
        const QImage fresh = s.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), fresh.size());
        QVERIFY2(shown.copy(device) == fresh.copy(device), qPrintable(QStringLiteral("frame %1").arg(k)));
    }
}

QTEST_MAIN(TstToneel)
#include "tst_toneel.moc"
