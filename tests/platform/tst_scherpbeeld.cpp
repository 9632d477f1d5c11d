// Pictures drawn larger on a large screen take their larger rendering, and keep their layout size.

#include "ScherpBeeld.h"

#include "../media/GifBytes.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A picture of 1-pixel stripes at its own size; its larger renderings have stripes n pixels wide,
// so a sharp result alternates cleanly at the screen's pixels. The larger ones are red where the
// picture's own is navy, so a result tells which one it came from.
QImage strepen(int n)
{
    const QRgb kleur = n == 1 ? qRgb(0, 0, 128) : qRgb(200, 0, 0);
    QImage beeld(10 * n, 6 * n, QImage::Format_RGB32);
    for (int x = 0; x < beeld.width(); ++x)
        for (int y = 0; y < beeld.height(); ++y)
            beeld.setPixel(x, y, (x / n) % 2 ? qRgb(255, 255, 255) : kleur);
    return beeld;
}

QByteArray bytes(const QImage& beeld)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    beeld.save(&buffer, "PNG");
    return png;
}
} // namespace

class TstScherpBeeld : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bron_data();
    void bron();
    void laad_data();
    void laad();
    void wijzer_data();
    void wijzer();
    void grotereVersiesVanDeWerkbalk();

private:
    // A striped picture of its own, with `groter` as its @2x file beside it (none when null); empty
    // when it cannot be written.
    QString metGroter(const QByteArray& groter)
    {
        // A name of its own per row, free of "@": Qt reads "@2x" in a file name as a ratio.
        const QString pad = map_.filePath(QStringLiteral("strepen%1.png").arg(++rij_));
        QFile f(pad.chopped(4) + "@2x.png");
        if (!strepen(1).save(pad) ||
            (!groter.isNull() && !(f.open(QIODevice::WriteOnly) && f.write(groter) == groter.size())))
            return {};
        return pad;
    }

    QTemporaryDir map_;
    int rij_ = 0;
};

void TstScherpBeeld::bron_data()
{
    QTest::addColumn<QStringList>("versies"); // renderings beside the picture
    QTest::addColumn<QString>("naam");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("verwacht");
    QTest::newRow("own size") << QStringList{"a@2x.png"} << "a.png" << 1.0 << "a.png";
    QTest::newRow("1.5 takes @2x") << QStringList{"b@2x.png"} << "b.png" << 1.5 << "b@2x.png";
    QTest::newRow("none larger") << QStringList{} << "c.png" << 1.5 << "c.png";
    QTest::newRow("3 takes @3x over @4x")
        << QStringList{"d@2x.png", "d@3x.png", "d@4x.png"} << "d.png" << 3.0 << "d@3x.png";
    QTest::newRow("3 with only @2x") << QStringList{"e@2x.png"} << "e.png" << 3.0 << "e@2x.png";
    QTest::newRow("2.5 skips a missing @3x") << QStringList{"f@2x.png", "f@4x.png"} << "f.png" << 2.5 << "f@4x.png";
    QTest::newRow("a dot in the folder") << QStringList{"g.d/g@2x"} << "g.d/g" << 2.0 << "g.d/g@2x";
}

void TstScherpBeeld::bron()
{
    QFETCH(QStringList, versies);
    QFETCH(QString, naam);
    QFETCH(double, ratio);
    QFETCH(QString, verwacht);
    const QDir map(map_.path());
    for (const QString& v : versies) {
        map.mkpath(QFileInfo(map.filePath(v)).path());
        QFile f(map.filePath(v));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(ScherpBeeld::bron(map.filePath(naam), ratio), map.filePath(verwacht));
}

void TstScherpBeeld::laad_data()
{
    QTest::addColumn<QByteArray>("groter"); // the @2x file beside the picture; null: none
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("vanGroter"); // drawn from the larger rendering
    const QByteArray goed = bytes(strepen(2));
    QTest::newRow("2 takes @2x") << goed << 2.0 << QSize(20, 12) << true;
    QTest::newRow("1.5 takes @2x, made smaller") << goed << 1.5 << QSize(15, 9) << true;
    QTest::newRow("1 takes its own") << goed << 1.0 << QSize(10, 6) << false;
    QTest::newRow("2 without @2x") << QByteArray() << 2.0 << QSize(10, 6) << false;
    QTest::newRow("1.5 without @2x") << QByteArray() << 1.5 << QSize(10, 6) << false;
    QTest::newRow("@2x no picture") << QByteArray("not a picture") << 2.0 << QSize(10, 6) << false;
    QTest::newRow("@2x cut off") << goed.left(goed.size() / 2) << 1.5 << QSize(10, 6) << false;
    // An animation beside a still picture is another picture, however large.
    QTest::newRow("@2x with two frames") << GifBytes::file(20, 12,
                                                           {GifBytes::Frame{10, 0, 0, 20, 12, 0},
                                                            GifBytes::Frame{10, 0, 0, 20, 12, 1}})
                                         << 2.0 << QSize(10, 6) << false;
}

void TstScherpBeeld::laad()
{
    QFETCH(QByteArray, groter);
    QFETCH(double, ratio);
    QFETCH(QSize, pixels);
    QFETCH(bool, vanGroter);
    const QString pad = metGroter(groter);
    QVERIFY(!pad.isEmpty());
    const QPixmap p = ScherpBeeld::laad(pad, ratio);
    QCOMPARE(p.size(), pixels);
    QCOMPARE(p.deviceIndependentSize().toSize(), QSize(10, 6)); // the layout does not change
    QImage scherm = p.toImage().convertToFormat(QImage::Format_RGB32);
    scherm.setDevicePixelRatio(1);
    QCOMPARE(qRed(scherm.pixel(0, 0)) > qBlue(scherm.pixel(0, 0)), vanGroter);
    if (ratio == 2.0 && vanGroter)
        QCOMPARE(scherm, strepen(2)); // every pixel as rendered
    if (!vanGroter)
        QCOMPARE(scherm, strepen(1));
}

void TstScherpBeeld::wijzer_data()
{
    QTest::addColumn<bool>("groter"); // a @2x rendering lies beside the picture
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QPoint>("punt");
    QTest::addColumn<bool>("vanGroter");
    QTest::newRow("1") << true << 1.0 << QSize(10, 6) << QPoint(3, 1) << false;
    QTest::newRow("1.5 from @2x") << true << 1.5 << QSize(15, 9) << QPoint(5, 2) << true;
    QTest::newRow("2 from @2x") << true << 2.0 << QSize(20, 12) << QPoint(6, 2) << true;
    // Without a larger rendering still as large as the rest of the screen, if less sharp.
    QTest::newRow("2 without @2x") << false << 2.0 << QSize(20, 12) << QPoint(6, 2) << false;
}

void TstScherpBeeld::wijzer()
{
    QFETCH(bool, groter);
    QFETCH(double, ratio);
    QFETCH(QSize, pixels);
    QFETCH(QPoint, punt);
    QFETCH(bool, vanGroter);
    const QString pad = metGroter(groter ? bytes(strepen(2)) : QByteArray());
    QVERIFY(!pad.isEmpty());
    const std::optional<QCursor> c = ScherpBeeld::wijzer(pad, QSize(10, 6), QPoint(3, 1), ratio);
    QVERIFY(c);
    QCOMPARE(c->shape(), Qt::BitmapCursor);
    // The window system reads neither a ratio nor a layout size: the pixels and the hot spot are its own.
    QCOMPARE(c->pixmap().size(), pixels);
    QCOMPARE(c->pixmap().devicePixelRatio(), 1.0);
    QCOMPARE(c->hotSpot(), punt);
    const QRgb links = c->pixmap().toImage().pixel(0, 0);
    QCOMPARE(qRed(links) > qBlue(links), vanGroter);

    QVERIFY(!ScherpBeeld::wijzer(map_.filePath("geen.png"), QSize(10, 6), QPoint(3, 1), ratio));
}

void TstScherpBeeld::grotereVersiesVanDeWerkbalk()
{
    // Every picture drawn from a vector source comes with a rendering at twice its size.
    const QDir assets(QStringLiteral(REKENUIL_SOURCE_DIR "/assets"));
    QStringList namen = QDir(assets.filePath("ui")).entryList({"tb_*.png"});
    namen.removeIf([](const QString& n) { return n.contains('@'); });
    QCOMPARE(namen.size(), 7);
    for (QString& naam : namen)
        naam.prepend("ui/");
    namen << "ui/klaver.png"
          << "Beeld/uil01.jpg";
    for (const QString& naam : namen) {
        const QImage klein(assets.filePath(naam)), groot(ScherpBeeld::bron(assets.filePath(naam), 2.0));
        QVERIFY2(!groot.isNull() && groot.size() == 2 * klein.size(), qPrintable(naam));
    }
}

QTEST_MAIN(TstScherpBeeld)
#include "tst_scherpbeeld.moc"
