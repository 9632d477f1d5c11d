// The game's own mascots read into exactly the frames they have always shown: the same count,
// display times, rectangles and pixels. Guards the splitter and the decoder against changing what
// the child sees.

#include "GifFrameDecoder.h"
#include "GifSplitter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

namespace {

// The decoded pixels of every frame, in order, as one digest.
QByteArray pixelDigest(const GifSplit& split)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    GifFrameDecoder decoder;
    for (const GifFrame& frame : split.frames) {
        const QImage image = decoder.decode(frame).convertToFormat(QImage::Format_ARGB32);
        hash.addData(QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()));
        for (int y = 0; y < image.height(); ++y)
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
    }
    return hash.result().toHex();
}

QString describe(const GifSplit& split)
{
    QStringList parts;
    for (const GifFrame& f : split.frames)
        parts << QStringLiteral("%1ms@%2,%3:%4x%5")
                     .arg(f.displayMs)
                     .arg(f.area.x())
                     .arg(f.area.y())
                     .arg(f.area.width())
                     .arg(f.area.height());
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TstMascotFrames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameFramesAsEver_data();
    void sameFramesAsEver();
};

void TstMascotFrames::sameFramesAsEver_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("frames");
    QTest::addColumn<QByteArray>("pixels");

    // The pixels were recorded when each frame was shown as the picture decoder gave it; every frame
    // of these files fills the screen opaquely, so the frames as composed must be those same pixels.
    const auto frames = [&](const QList<int>& ms) {
        QStringList parts;
        for (int m : ms)
            parts << QStringLiteral("%1ms@0,0:158x191").arg(m);
        return parts.join(QLatin1Char(' '));
    };
    QTest::newRow("knul.gif") << "knul.gif" << frames(QList<int>(10, 100))
                              << QByteArray("eae0e3562ceb9ccd1996a6b53d37f7e29ec27032");
    QTest::newRow("knul2.gif") << "knul2.gif" << frames({300, 200, 200, 300, 250, 300, 200, 200, 300, 300, 200, 120})
                               << QByteArray("1c242cd8d3d4cee9e59ed8ba47eda86c94f44e4d");
    QTest::newRow("knul3.gif") << "knul3.gif" << frames({150, 100, 80, 80, 140, 80, 80, 100, 140, 120})
                               << QByteArray("c056edb13af23188f609bdc577d8022b34556b12");
}

void TstMascotFrames::sameFramesAsEver()
{
    QFETCH(QString, name);
    QFile file(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Beeld/") + name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const GifSplit split = GifSplitter::split(file.readAll());
    QCOMPARE(split.failure, GifFailure::None);
    QTEST(describe(split), "frames");
    QTEST(pixelDigest(split), "pixels");
}

QTEST_GUILESS_MAIN(TstMascotFrames)
#include "tst_mascotframes.moc"
