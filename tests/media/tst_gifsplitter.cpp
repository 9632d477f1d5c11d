// The splitting of an animated GIF into single-frame streams, on byte strings built here.

#include "GifBytes.h"
#include "GifSplitter.h"

#include <QPoint>
#include <QTest>

using GifBytes::Frame;

Q_DECLARE_METATYPE(GifFailure)

namespace {

QList<int> displayTimes(const GifSplit& split)
{
    QList<int> times;
    for (const GifFrame& f : split.frames)
        times.append(f.displayMs);
    return times;
}

QList<QPoint> offsets(const GifSplit& split)
{
    QList<QPoint> points;
    for (const GifFrame& f : split.frames)
        points.append(QPoint(f.x, f.y));
    return points;
}

// n frames of one pixel each behind `head`, which must end in a 0 byte.
QByteArray manyFrames(QByteArray head, int n)
{
    const QByteArray frame = GifBytes::control(1) + GifBytes::image(Frame{1, 0, 0, 1, 1, 0, true});
    head.reserve(head.size() + n * frame.size() + 1);
    for (int i = 0; i < n; ++i)
        head.append(frame);
    head.append(char(0x3B));
    return head;
}

// A header that carries a comment of about `bytes` bytes before the first frame.
QByteArray headerWithComment(int bytes)
{
    QByteArray head = GifBytes::header(4, 3);
    head.append("\x21\xFE", 2);
    for (int left = bytes; left > 0; left -= 255) {
        const int block = qMin(left, 255);
        head.append(char(block));
        head.append(QByteArray(block, 'x'));
    }
    head.append(char(0x00));
    return head;
}

} // namespace

class TestGifSplitter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frames_data();
    void frames();
    void streamsAreHeaderAndPiece();
    void separatorInsideImageDataSplitsTheFrame();
    void failures_data();
    void failures();
    void mostFramesTheCountHolds();
};

void TestGifSplitter::frames_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("displayMs");
    QTest::addColumn<QList<QPoint>>("offsets");

    QTest::newRow("one control extension") << GifBytes::file(8, 6, {Frame{25}}) << QList<int>{250}
                                           << QList<QPoint>{{0, 0}};
    QTest::newRow("delay 0") << GifBytes::file(8, 6, {Frame{0}}) << QList<int>{0} << QList<QPoint>{{0, 0}};
    QTest::newRow("delay 4000") << GifBytes::file(8, 6, {Frame{4000}}) << QList<int>{40000}
                                << QList<QPoint>{{0, 0}};
    QTest::newRow("largest delay, last frame too")
        << GifBytes::file(8, 6, {Frame{65535}, Frame{3277}, Frame{65535}}) << QList<int>{655350, 32770, 655350}
        << QList<QPoint>{{0, 0}, {0, 0}, {0, 0}};
    // The first frame keeps element 0's place: its own offsets are not read.
    QTest::newRow("offsets from the second frame on")
        << GifBytes::file(20, 10, {Frame{10, 5, 4, 2, 2, 0}, Frame{20, 3, 1, 4, 3, 1}, Frame{30, 300, 2, 4, 3, 2}})
        << QList<int>{100, 200, 300} << QList<QPoint>{{0, 0}, {3, 1}, {300, 2}};
    // The colour table's last byte is not 0, so the first control extension is taken for header.
    const QList<QColor> white{Qt::red, Qt::green, Qt::blue, Qt::white};
    QTest::newRow("first control extension hidden behind the colour table")
        << GifBytes::header(8, 6, "GIF89a", white) + GifBytes::control(10) + GifBytes::image(Frame{})
               + GifBytes::control(70) + GifBytes::image(Frame{}) + "\x3B"
        << QList<int>{700} << QList<QPoint>{{0, 0}};
    // Only the delay is read from the first piece, so five bytes are enough for it.
    QTest::newRow("first piece of six bytes")
        << GifBytes::header(8, 6) + QByteArray("\x21\xF9\x04\x00\x0A\x00", 6) + GifBytes::control(20)
               + GifBytes::image(Frame{}) + "\x3B"
        << QList<int>{100, 200} << QList<QPoint>{{0, 0}, {0, 0}};
    // The last piece is cut two bytes before the end; with one byte behind the last F9 nothing is left.
    QTest::newRow("file ending one byte after a separator")
        << GifBytes::file(8, 6, {Frame{30}}).chopped(1) + QByteArray("\x21\xF9\x3B", 3) << QList<int>{300}
        << QList<QPoint>{{0, 0}};
}

void TestGifSplitter::frames()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, displayMs);
    QFETCH(QList<QPoint>, offsets);

    const GifSplit split = GifSplitter::split(file);
    QCOMPARE(split.failure, GifFailure::None);
    QCOMPARE(displayTimes(split), displayMs);
    QCOMPARE(::offsets(split), offsets);
}

void TestGifSplitter::streamsAreHeaderAndPiece()
{
    const QList<Frame> frames{Frame{10, 0, 0, 4, 3, 0}, Frame{20, 1, 1, 3, 2, 1}, Frame{30, 2, 0, 2, 3, 2}};
    const QByteArray header = GifBytes::header(4, 3);
    const QByteArray file = GifBytes::file(4, 3, frames);

    const GifSplit split = GifSplitter::split(file);
    QCOMPARE(split.failure, GifFailure::None);
    QCOMPARE(split.frames.size(), 3);
    // Each stream reads as a file of its own up to the 00 21 of the next separator; the last one
    // ends without the image's block terminator and the trailer.
    QCOMPARE(split.frames[0].stream, header + GifBytes::control(10) + GifBytes::image(frames[0]) + "\x21");
    QCOMPARE(split.frames[1].stream, header + GifBytes::control(20) + GifBytes::image(frames[1]) + "\x21");
    QCOMPARE(split.frames[2].stream, header + GifBytes::control(30) + GifBytes::image(frames[2]).chopped(1));
    QCOMPARE(split.frames[0].area, QRect());
    QCOMPARE(split.frames[1].area, QRect(1, 1, 3, 2));
    QCOMPARE(split.frames[2].area, QRect(2, 0, 2, 3));
}

void TestGifSplitter::separatorInsideImageDataSplitsTheFrame()
{
    QByteArray data("\x2C\x00\x00\x00\x00\x04\x00\x03\x00\x00\x08", 11);
    data += QByteArray("\x14\xAA\x00\x21\xF9", 5) + QByteArray(16, '\x11') + QByteArray("\x00", 1);
    const QByteArray file = GifBytes::header(4, 3) + GifBytes::control(10) + data + "\x3B";

    const GifSplit split = GifSplitter::split(file);
    QCOMPARE(split.failure, GifFailure::None);
    QCOMPARE(split.frames.size(), 2);
    QVERIFY(split.frames[0].stream.endsWith(QByteArray("\xAA\x00\x21", 3)));
    QCOMPARE(split.frames[1].stream, GifBytes::header(4, 3) + "\x21\xF9" + QByteArray(16, '\x11'));
    QCOMPARE(split.frames[1].displayMs, 0x1111 * 10);
    QCOMPARE(QPoint(split.frames[1].x, split.frames[1].y), QPoint(0x1111, 0x1111));
}

void TestGifSplitter::failures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<GifFailure>("failure");
    QTest::addColumn<int>("framesBefore");

    const QList<Frame> noControl{Frame{10, 0, 0, 4, 3, 0, false}, Frame{10, 0, 0, 4, 3, 1, false}};
    QTest::newRow("empty") << QByteArray() << GifFailure::NotGif << 0;
    QTest::newRow("GIF87a") << GifBytes::file(4, 3, noControl, "GIF87a") << GifFailure::NotGif << 0;
    QTest::newRow("GIF89a without control extension") << GifBytes::file(4, 3, noControl) << GifFailure::NotGif << 0;
    QByteArray png = GifBytes::file(4, 3, {Frame{}});
    png.replace(0, 3, "PNG");
    QTest::newRow("no GIF signature") << png << GifFailure::NotGif << 0;
    QTest::newRow("separator at the very start") << QByteArray("\x00\x21\xF9GIF89a", 9) << GifFailure::NotGif << 0;

    QTest::newRow("first piece too short for a delay")
        << GifBytes::header(4, 3) + QByteArray("\x21\xF9\x00\x21\xF9\x04\x01\x00\x00\x00", 10)
               + GifBytes::image(Frame{}) + "\x3B"
        << GifFailure::PieceTooShort << 0;
    QTest::newRow("second piece too short for a position")
        << GifBytes::file(4, 3, {Frame{}}).chopped(1) + QByteArray("\x21\xF9\x04\x05\x00\x00\x00", 7)
               + GifBytes::control(5) + GifBytes::image(Frame{}) + "\x3B"
        << GifFailure::PieceTooShort << 1;
    QTest::newRow("last piece of one byte")
        << GifBytes::file(4, 3, {Frame{}}).chopped(1) + QByteArray("\x21\xF9\x00\x3B", 4)
        << GifFailure::PieceTooShort << 1;

    QTest::newRow("32768 frames overflow the count")
        << manyFrames(GifBytes::header(1, 1), 32768) << GifFailure::CountOverflow << 0;
    QTest::newRow("header repeated past the memory bound")
        << manyFrames(headerWithComment(1 << 20), 50) << GifFailure::TooLarge << 0;
}

void TestGifSplitter::failures()
{
    QFETCH(QByteArray, file);
    QFETCH(GifFailure, failure);
    QFETCH(int, framesBefore);

    const GifSplit split = GifSplitter::split(file);
    QCOMPARE(split.failure, failure);
    QCOMPARE(split.frames.size(), framesBefore);
}

void TestGifSplitter::mostFramesTheCountHolds()
{
    const GifSplit split = GifSplitter::split(manyFrames(GifBytes::header(1, 1), 32767));
    QCOMPARE(split.failure, GifFailure::None);
    QCOMPARE(split.frames.size(), 32767);
    QCOMPARE(split.frames.last().displayMs, 10);
}

QTEST_GUILESS_MAIN(TestGifSplitter)
#include "tst_gifsplitter.moc"
