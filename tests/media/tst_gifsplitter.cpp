// The splitting of an animated GIF into single-frame streams by its blocks, on byte strings built here.

#include "GifBytes.h"
#include "GifSplitter.h"
#include "Pictures.h"

#include <QPoint>
#include <QTest>

using GifBytes::Frame;

// Checks how GifSplitter::split cuts an animated GIF into frames, each with a stream that is a GIF
// of its own, an area, a display time and a disposal. GifBytes builds the input block by block, so
// a test knows which bytes lie where. The tests frames and failures run over the rows of their
// _data partners: one compares the times and offsets of files that split, the other the failure
// and the number of frames kept. The remaining tests look at the streams themselves, at image data
// that resembles a block's start, and at the largest number of frames.
Q_DECLARE_METATYPE(GifFailure)

namespace {

// Gives the times as one list in frame order, so comparing it with the expected list checks the
// number of frames as well.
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
        points.append(f.area.topLeft());
    return points;
}

// n frames of one pixel each behind `head`, which must end in a 0 byte.
QByteArray manyFrames(QByteArray head, int n)
{
    const QByteArray frame = GifBytes::control(1) + GifBytes::image(Frame{1, 0, 0, 1, 1, 0, true});
    // The 1 is for the trailer, so the buffer is allocated once even for 32768 frames.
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
        // A sub-block's length is a single byte, so it holds 255 bytes at most: 600 bytes become
        // blocks of 255, 255 and 90.
        const int block = qMin(left, 255);
        head.append(char(block));
        head.append(QByteArray(block, 'x'));
    }
    // The empty sub-block ends the comment. With `bytes` at 0 it is the only one.
    head.append(char(0x00));
    return head;
}

} // namespace

class TstGifSplitter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frames_data();
    void frames();
    void streamsAreWholeSingleFrameFiles();
    void separatorInsideImageDataStaysInTheImage();
    void failures_data();
    void failures();
    void mostFramesTheCountHolds();
};

void TstGifSplitter::frames_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("displayMs");
    QTest::addColumn<QList<QPoint>>("offsets");

    QTest::newRow("one control extension")
        << GifBytes::file(8, 6, {Frame{25}}) << QList<int>{250} << QList<QPoint>{{0, 0}};
    QTest::newRow("delay 4000") << GifBytes::file(8, 6, {Frame{4000}}) << QList<int>{40000} << QList<QPoint>{{0, 0}};
    // 65535 is the most the two-byte delay field holds. 3277 hundredths is the smallest delay
    // whose milliseconds, 32770, no longer fit a signed 16-bit number.
    QTest::newRow("largest delay, last frame too")
        << GifBytes::file(8, 6, {Frame{65535}, Frame{3277}, Frame{65535}}) << QList<int>{655350, 32770, 655350}
        << QList<QPoint>{{0, 0}, {0, 0}, {0, 0}};
    // As in the browsers: 0 and 1 hundredth show for 100 ms, from 2 on the delay counts.
    QTest::newRow("delays 0, 1 and 2") << GifBytes::file(8, 6, {Frame{0}, Frame{1}, Frame{2}})
                                       << QList<int>{100, 100, 20} << QList<QPoint>{{0, 0}, {0, 0}, {0, 0}};
    // An x of 300 needs both bytes of its field, 2C 01, and lies outside the screen of 20 pixels:
    // the offset is expected as the file gives it, not clipped.
    QTest::newRow("offsets of every frame, the first too")
        << GifBytes::file(20, 10, {Frame{10, 5, 4, 2, 2, 0}, Frame{20, 3, 1, 4, 3, 1}, Frame{30, 300, 2, 4, 3, 2}})
        << QList<int>{100, 200, 300} << QList<QPoint>{{5, 4}, {3, 1}, {300, 2}};
    // ImageMagick writes an application extension between each control extension and its image.
    const QByteArray app = GifBytes::application();
    // The control extension's delay must last beyond the block that follows it: 35 hundredths
    // still reach the third image as 350 ms.
    QTest::newRow("application extension before each image")
        << GifBytes::file(20, 10, {Frame{10, 0, 0, 20, 10, 0}, Frame{20, 5, 3, 6, 4, 1}, Frame{35, 12, 5, 8, 5, 2}},
                          "GIF89a", app)
        << QList<int>{100, 200, 350} << QList<QPoint>{{0, 0}, {5, 3}, {12, 5}};
    // The comment helper brings a 4x3 header of its own. It is sliced off, so that only the
    // comment stands behind the 8x6 header.
    QTest::newRow("comment and application extension before the first frame")
        << GifBytes::header(8, 6) + headerWithComment(600).sliced(GifBytes::header(4, 3).size()) + app +
               GifBytes::control(40) + GifBytes::image(Frame{}) + "\x3B"
        << QList<int>{400} << QList<QPoint>{{0, 0}};
    // A frame without a control extension of its own shows as one of delay 0.
    QTest::newRow("frame without control extension")
        << GifBytes::file(8, 6, {Frame{30}, Frame{30, 1, 2, 4, 3, 0, false}, Frame{50, 2, 1}})
        << QList<int>{300, 100, 500} << QList<QPoint>{{0, 0}, {1, 2}, {2, 1}};
    const QList<Frame> noControl{Frame{10, 0, 0, 4, 3, 0, false}, Frame{10, 1, 0, 4, 3, 1, false}};
    QTest::newRow("GIF87a") << GifBytes::file(4, 3, noControl, "GIF87a") << QList<int>{100, 100}
                            << QList<QPoint>{{0, 0}, {1, 0}};
    QTest::newRow("GIF89a without control extension")
        << GifBytes::file(4, 3, noControl) << QList<int>{100, 100} << QList<QPoint>{{0, 0}, {1, 0}};
    // 00 21 F9 in the colour table is a colour, not a frame's start.
    const QList<QColor> lookalike{Qt::red, QColor(0x00, 0x21, 0xF9), QColor(0x04, 0x00, 0x21), Qt::black};
    // The first three colours lie in the file as FF 00 00, 00 21 F9 and 04 00 21, so even the
    // length byte 04 of a control extension follows. Only stepping over the table by its size
    // keeps it apart from the blocks.
    QTest::newRow("00 21 F9 inside the colour table")
        << GifBytes::header(8, 6, "GIF89a", lookalike) + GifBytes::control(10) + GifBytes::image(Frame{}) +
               GifBytes::control(70) + GifBytes::image(Frame{20, 2, 2}) + "\x3B"
        << QList<int>{100, 700} << QList<QPoint>{{0, 0}, {2, 2}};
    // A control extension straight behind a colour table whose last byte is not 0 is found too.
    const QList<QColor> white{Qt::red, Qt::green, Qt::blue, Qt::white};
    QTest::newRow("control extension straight behind the colour table")
        << GifBytes::header(8, 6, "GIF89a", white) + GifBytes::control(10) + GifBytes::image(Frame{}) +
               GifBytes::control(70) + GifBytes::image(Frame{}) + "\x3B"
        << QList<int>{100, 700} << QList<QPoint>{{0, 0}, {0, 0}};
    // A file that ends after its last image, without the trailer, is whole enough.
    QTest::newRow("no trailer") << GifBytes::file(8, 6, {Frame{30}, Frame{40}}).chopped(1) << QList<int>{300, 400}
                                << QList<QPoint>{{0, 0}, {0, 0}};
    // The junk ends in 2C and 21, the first bytes of an image and of an extension, yet nothing
    // behind the trailer counts as a block.
    QTest::newRow("bytes behind the trailer")
        << GifBytes::file(8, 6, {Frame{30}}) + "junk\x2C\x21" << QList<int>{300} << QList<QPoint>{{0, 0}};
}

void TstGifSplitter::frames()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, displayMs);
    QFETCH(QList<QPoint>, offsets);

    const GifSplit split = GifSplitter::split(file);
    QCOMPARE(split.failure, GifFailure::None);
    QCOMPARE(displayTimes(split), displayMs);
    // The fetched column hides the helper of the same name, so the helper needs the leading
    // colons.
    QCOMPARE(::offsets(split), offsets);
}

void TstGifSplitter::streamsAreWholeSingleFrameFiles()
{
    const QList<Frame> frames{Frame{10, 0, 0, 4, 3, 0, true, 2}, Frame{20, 1, 1, 3, 2, 1, true, 3},
                              Frame{30, 2, 0, 2, 3, 2, false}};
    const QByteArray header = GifBytes::header(4, 3);
    // The comment goes between the header and the blocks of a file made with the same header. Its
    // length is given as 6 because the text ends in a 0 byte that belongs to it. Neither this
    // comment nor the application extensions may turn up in the streams expected below.
    const QByteArray file = header + QByteArray("\x21\xFE\x02hi\x00", 6) +
                            GifBytes::file(4, 3, frames, "GIF89a", GifBytes::application()).sliced(header.size());

    const GifSplit split = GifSplitter::split(file);
    QCOMPARE(split.failure, GifFailure::None);
    // A wrong count ends the test here, before the indexes 0 to 2 are used.
    QCOMPARE(split.frames.size(), 3);
    // Screen descriptor and colour table, the frame's own control extension, its image, the trailer.
    QCOMPARE(split.frames[0].stream, header + GifBytes::control(10, 2) + GifBytes::image(frames[0]) + "\x3B");
    QCOMPARE(split.frames[1].stream, header + GifBytes::control(20, 3) + GifBytes::image(frames[1]) + "\x3B");
    // The third frame had no control extension in the file, and its stream gets none either.
    QCOMPARE(split.frames[2].stream, header + GifBytes::image(frames[2]) + "\x3B");
    QCOMPARE(split.frames[0].area, QRect(0, 0, 4, 3));
    QCOMPARE(split.frames[1].area, QRect(1, 1, 3, 2));
    QCOMPARE(split.frames[2].area, QRect(2, 0, 2, 3));
    QCOMPARE(split.frames[0].disposal, 2);
    QCOMPARE(split.frames[1].disposal, 3);
    QCOMPARE(split.frames[2].disposal, 0); // no control extension: the frame stays
}

// The bytes 00 21 F9 inside image data stay part of the image. The data is cut into sub-blocks so
// that one block ends in a 00 byte, the next one has 0x21 bytes and begins with F9: pixel 6 is
// colour 0, pixel 7 colour 249, and the 9-bit codes before pixel 7 fill exactly nine bytes.
void TstGifSplitter::separatorInsideImageDataStaysInTheImage()
{
    // Each colour number is its own grey value, so a decoded pixel tells its number directly. 256
    // colours also make the LZW codes start at 9 bits.
    QList<QColor> greys;
    for (int i = 0; i < 256; ++i)
        greys.append(QColor(i, i, i));
    QList<int> pixels(40, 3);
    pixels[6] = 0;
    pixels[7] = 0xF9;
    const QByteArray data = GifBytes::lzwLiterals(pixels);
    // Confirms the layout first: the clear code and pixels 0 to 6 are eight codes of 9 bits, 72
    // bits or nine bytes. Byte 8 thus holds the upper bits of pixel 6's code, and byte 9 the lower
    // eight of pixel 7's.
    QCOMPARE(data.at(8), '\x00');
    QCOMPARE(data.at(9), '\xF9');
    const Frame second{20, 0, 1, 8, 5};
    const QByteArray image = GifBytes::descriptor(second) + GifBytes::subBlocks(data, {9, 0x21});
    QVERIFY(image.contains(QByteArray("\x00\x21\xF9", 3)));
    const QByteArray file = GifBytes::header(8, 6, "GIF89a", greys) + GifBytes::control(10) +
                            GifBytes::image(Frame{10, 0, 0, 8, 6, 1}) + GifBytes::control(20) + image + "\x3B";

    const GifSplit split = GifSplitter::split(file);
    QCOMPARE(split.failure, GifFailure::None);
    QCOMPARE(displayTimes(split), (QList<int>{100, 200}));
    QCOMPARE(split.frames[1].area, QRect(0, 1, 8, 5));
    // Decoding shows that the stream was not cut at the lookalike. The image lies one row down, so
    // its pixels 6 and 7 are at (6, 1) and (7, 1), and the last one, number 39, at (7, 5).
    const QImage picture = Pictures::decode(split.frames[1].stream, "gif");
    QCOMPARE(picture.pixelColor(6, 1), QColor(0, 0, 0));
    QCOMPARE(picture.pixelColor(7, 1), QColor(0xF9, 0xF9, 0xF9));
    QCOMPARE(picture.pixelColor(7, 5), QColor(3, 3, 3));
}

void TstGifSplitter::failures_data()
{
    QTest::addColumn<QByteArray>("file");
    // QFETCH and addColumn need GifFailure as a metatype, hence the declaration at the top.
    QTest::addColumn<GifFailure>("failure");
    QTest::addColumn<int>("framesBefore");

    QTest::newRow("empty") << QByteArray() << GifFailure::NotGif << 0;
    QByteArray png = GifBytes::file(4, 3, {Frame{}});
    png.replace(0, 3, "PNG");
    QTest::newRow("no GIF signature") << png << GifFailure::NotGif << 0;
    // A signature counts only at the very first byte, not three bytes in.
    QTest::newRow("separator at the very start") << QByteArray("\x00\x21\xF9GIF89a", 9) << GifFailure::NotGif << 0;

    // Cut short anywhere inside its blocks, a file gives the frames before the cut and fails.
    const QByteArray three = GifBytes::file(20, 10, {Frame{10}, Frame{20, 1, 1}, Frame{30, 2, 2}});
    const qsizetype header = GifBytes::header(20, 10).size();
    const qsizetype frame = GifBytes::control(10).size() + GifBytes::image(Frame{}).size();
    // Without a whole colour table no stream could be built, so this counts as no GIF rather than
    // as a broken one.
    QTest::newRow("cut in the colour table") << three.first(header - 2) << GifFailure::NotGif << 0;
    QTest::newRow("cut in the first control extension") << three.first(header + 5) << GifFailure::Broken << 0;
    // Behind the first frame come the 8 bytes of the second control extension, so 12 bytes reach 4
    // bytes into the image descriptor.
    QTest::newRow("cut in an image descriptor") << three.first(header + frame + 12) << GifFailure::Broken << 1;
    QTest::newRow("cut in image data") << three.chopped(5) << GifFailure::Broken << 2;
    // Drops the trailer and the 0 byte that ends the image data. Losing the trailer alone is no
    // failure, as the row "no trailer" shows.
    QTest::newRow("cut before the block terminator") << three.chopped(2) << GifFailure::Broken << 2;
    QTest::newRow("cut in an application extension")
        << GifBytes::file(4, 3, {Frame{}}).chopped(1) + GifBytes::control(5) + GifBytes::application().chopped(4)
        << GifFailure::Broken << 1;
    // The frame behind the unknown byte is sound, but splitting stops there instead of searching
    // for the next block.
    QTest::newRow("unknown block") << GifBytes::file(4, 3, {Frame{}}).chopped(1) + "\x99" + GifBytes::control(5) +
                                          GifBytes::image(Frame{}) + "\x3B"
                                   << GifFailure::Broken << 1;
    QTest::newRow("control extension without image")
        << GifBytes::header(4, 3) + GifBytes::control(5) + "\x3B" << GifFailure::Broken << 0;
    // The block has a length of 2 instead of 4: one byte of flags and only the low byte of the
    // delay.
    QTest::newRow("control extension too short for a delay")
        << GifBytes::file(4, 3, {Frame{}}).chopped(1) + QByteArray("\x21\xF9\x02\x00\x05\x00", 6) +
               GifBytes::image(Frame{}) + "\x3B"
        << GifFailure::Broken << 1;
    // In the descriptor's last byte, 87, the high bit announces a colour table and the low three
    // bits, 7, give it 2 to the power 8 colours. That is 768 bytes, where only 5 follow.
    QTest::newRow("colour table of an image past the end")
        << GifBytes::file(4, 3, {Frame{}}).chopped(1) + GifBytes::control(5) +
               QByteArray("\x2C\x00\x00\x00\x00\x04\x00\x03\x00\x87\x08\x01\x00\x00\x3B", 15)
        << GifFailure::Broken << 1;

    // Unlike a file cut short, one with too many frames gives none of them.
    QTest::newRow("32768 frames overflow the count")
        << manyFrames(GifBytes::header(1, 1), 32768) << GifFailure::CountOverflow << 0;
}

void TstGifSplitter::failures()
{
    QFETCH(QByteArray, file);
    QFETCH(GifFailure, failure);
    QFETCH(int, framesBefore);

    const GifSplit split = GifSplitter::split(file);
    QCOMPARE(split.failure, failure);
    QCOMPARE(split.frames.size(), framesBefore);
}

// One frame fewer than the row that overflows: 32767 is the largest signed 16-bit number. The last
// frame's delay of 1 hundredth shows as 100 ms, so the end of the file was read as well.
void TstGifSplitter::mostFramesTheCountHolds()
{
    const GifSplit split = GifSplitter::split(manyFrames(GifBytes::header(1, 1), 32767));
    QCOMPARE(split.failure, GifFailure::None);
    QCOMPARE(split.frames.size(), 32767);
    QCOMPARE(split.frames.last().displayMs, 100);
}

QTEST_GUILESS_MAIN(TstGifSplitter)
#include "tst_gifsplitter.moc"
