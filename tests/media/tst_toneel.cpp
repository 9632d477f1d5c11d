// The mascot's stage: what the visible frames look like, and how little of it is painted again
// when one frame follows another.

#include "BeeldRij.h"
#include "Toneel.h"

#include <QLabel>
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

// A screen with element 0 at (30, 40), 20 x 10 pixels, and three frames: the second differs from
// the first in two pixels, the third equals the second.
struct Stage {
    QWidget window;
    QLabel* element0 = new QLabel(&window);
    BeeldRij images{init(element0)};
    PaintLog log;

    static QLabel* init(QLabel* label)
    {
        label->setGeometry(30, 40, 20, 10);
        label->setScaledContents(true);
        label->hide();
        return label;
    }
    Stage()
    {
        window.resize(200, 100);
        images.setPicture(0, picture(Qt::red));
        images.setPicture(images.load(), picture(Qt::red, {{3, 2}, {7, 5}}, Qt::blue));
        images.setPicture(images.load(), picture(Qt::red, {{3, 2}, {7, 5}}, Qt::blue));
        images.toneel()->installEventFilter(&log);
    }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // Hides `from`, shows `to` and lets the stage catch up, as a tick of the frame timer does.
    void step(int from, int to)
    {
        log.regions.clear();
        images.setVisible(from, false);
        images.setVisible(to, true);
        QCoreApplication::processEvents();
    }
    QColor shown(QPoint p) const { return images.toneel()->grab().toImage().pixelColor(p); }
};

} // namespace

class TestToneel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void difference_data();
    void difference();
    void showsTheVisibleFrame();
    void repaintsOnlyWhatChanged();
    void overlappingFramesLaterOnTop();
    void aBundlePaintsItsFrameAtOnce();
    void onScreenAsPaintedAfresh();
};

void TestToneel::difference_data()
{
    QTest::addColumn<QImage>("a");
    QTest::addColumn<QImage>("b");
    QTest::addColumn<QRegion>("expected");
    static_assert(Toneel::bandHoogte == 8, "the cases below put rows 0-7 in the first band, 8-9 in the second");
    QTest::newRow("equal") << picture(Qt::red) << picture(Qt::red) << QRegion();
    QTest::newRow("one pixel") << picture(Qt::red) << picture(Qt::red, {{4, 6}}) << QRegion(4, 6, 1, 1);
    QTest::newRow("one band, one box") << picture(Qt::red) << picture(Qt::red, {{3, 2}, {7, 5}, {5, 7}})
                                       << QRegion(3, 2, 5, 6);
    QTest::newRow("first and last pixel, two bands")
        << picture(Qt::red) << picture(Qt::red, {{0, 0}, {19, 9}}) << (QRegion(0, 0, 1, 1) + QRegion(19, 9, 1, 1));
    QTest::newRow("two apart, both pictures")
        << picture(Qt::red, {{2, 8}}) << picture(Qt::red, {{15, 1}}) << (QRegion(15, 1, 1, 1) + QRegion(2, 8, 1, 1));
    QTest::newRow("across the band edge")
        << picture(Qt::red) << picture(Qt::red, {{6, 7}, {9, 8}}) << (QRegion(6, 7, 1, 1) + QRegion(9, 8, 1, 1));
    QTest::newRow("another size") << picture(Qt::red) << QImage(4, 3, QImage::Format_ARGB32_Premultiplied)
                                  << QRegion(0, 0, 20, 10);
    QTest::newRow("nothing before") << QImage() << picture(Qt::red) << QRegion(0, 0, 20, 10);
}

void TestToneel::difference()
{
    QFETCH(QImage, a);
    QFETCH(QImage, b);
    QTEST(Toneel::verschil(a, b), "expected");
}

void TestToneel::showsTheVisibleFrame()
{
    Stage s;
    QVERIFY(s.show());
    QVERIFY(!s.images.toneel()->isHidden());
    QCOMPARE(s.images.toneel()->geometry().size(), QSize(0, 0)); // nothing visible yet

    s.step(2, 0);
    QCOMPARE(s.images.toneel()->geometry(), QRect(30, 40, 20, 10));
    QCOMPARE(s.shown({3, 2}), QColor(Qt::red));
    s.step(0, 1);
    QCOMPARE(s.shown({3, 2}), QColor(Qt::blue));
    QCOMPARE(s.shown({4, 2}), QColor(Qt::red));
    // The labels only hold the frames: none of them ever shows itself.
    for (int k = 0; k < s.images.count(); ++k)
        QVERIFY(s.images.element(k)->isHidden());

    s.step(1, 1);
    s.images.setVisible(1, false);
    QCoreApplication::processEvents();
    QVERIFY(!s.images.toneel()->isHidden()); // shows nothing, but stays
    QCOMPARE(s.images.toneel()->geometry().size(), QSize(0, 0));
}

void TestToneel::repaintsOnlyWhatChanged()
{
    Stage s;
    QVERIFY(s.show());
    s.step(2, 0);
    QVERIFY(QTest::qWaitFor([&] { return !s.log.regions.isEmpty(); }));

    s.step(0, 1); // two pixels differ
    QVERIFY(QTest::qWaitFor([&] { return !s.log.regions.isEmpty(); }));
    QCOMPARE(s.log.regions, QList<QRegion>{QRegion(3, 2, 5, 4)});

    // The same picture again asks for no painting: the next step's repaint is all there is.
    s.step(1, 2);
    s.images.setVisible(2, false);
    s.images.setVisible(0, true);
    QCoreApplication::processEvents();
    QVERIFY(QTest::qWaitFor([&] { return !s.log.regions.isEmpty(); }));
    QCOMPARE(s.log.regions, QList<QRegion>{QRegion(3, 2, 5, 4)});
}

void TestToneel::overlappingFramesLaterOnTop()
{
    Stage s;
    s.images.setPicture(2, picture(Qt::green));
    s.images.setPlace(2, s.images.left(0) + 10 * 15, s.images.top(0)); // 10 pixels to the right
    QVERIFY(s.show());
    s.images.setVisible(0, true);
    s.images.setVisible(2, true);
    QCoreApplication::processEvents();
    QCOMPARE(s.images.toneel()->geometry(), QRect(30, 40, 30, 10));
    QCOMPARE(s.shown({5, 5}), QColor(Qt::red));
    QCOMPARE(s.shown({15, 5}), QColor(Qt::green));
    QCOMPARE(s.shown({25, 5}), QColor(Qt::green));
}

void TestToneel::aBundlePaintsItsFrameAtOnce()
{
    Stage s;
    QVERIFY(s.show());
    s.step(2, 0);
    QVERIFY(QTest::qWaitFor([&] { return !s.log.regions.isEmpty(); }));
    s.log.regions.clear();
    {
        const BeeldRij::Bundel bundel(s.images);
        s.images.setVisible(0, false);
        QCOMPARE(s.images.toneel()->beeld().isNull(), false); // nothing changes halfway
        s.images.setVisible(1, true);
        QVERIFY(s.log.regions.isEmpty());
    }
    // Painted when the bundle closed, without another turn of the event loop.
    QCOMPARE(s.log.regions, QList<QRegion>{QRegion(3, 2, 5, 4)});
    QCOMPARE(s.images.toneel()->beeld().pixelColor(3, 2), QColor(Qt::blue));
    QCoreApplication::processEvents();
    QCOMPARE(s.log.regions.size(), 1);
}

// What the window shows after frame after frame, each painting only its changed bands, is what
// painting the whole window afresh gives: no stale pixels, also where a scale of 1.5 rounds the
// bands (ctest runs this case at that scale too).
void TestToneel::onScreenAsPaintedAfresh()
{
    Stage s;
    // Frame 2 differs from frame 0 near the top and near the bottom: two bands.
    s.images.setPicture(2, picture(Qt::red, {{1, 1}, {2, 1}, {17, 8}, {18, 9}}, Qt::green));
    QVERIFY(s.show());
    const QRect stage(30, 40, 20, 10);
    const qreal dpr = s.window.devicePixelRatioF();
    const QRect device = QRectF(stage.x() * dpr, stage.y() * dpr, stage.width() * dpr, stage.height() * dpr).toRect();
    const QList<QPair<int, int>> steps{{2, 0}, {0, 2}, {2, 1}, {1, 2}, {2, 0}};
    for (const auto& [from, to] : steps) {
        {
            const BeeldRij::Bundel bundel(s.images);
            s.images.setVisible(from, false);
            s.images.setVisible(to, true);
        }
        QCoreApplication::processEvents();
        // The window's backing store: what the last paints left, as the display was sent it.
        const auto* painted = dynamic_cast<const QImage*>(s.window.backingStore()->paintDevice());
        QVERIFY(painted);
        const QImage shown = painted->convertToFormat(QImage::Format_RGB32);
        const QImage fresh = s.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), fresh.size());
        QVERIFY2(shown.copy(device) == fresh.copy(device), qPrintable(QStringLiteral("after %1 -> %2").arg(from).arg(to)));
    }
}

QTEST_MAIN(TestToneel)
#include "tst_toneel.moc"
