// Pictures::load: a picture file beside the program decoded by its content, and files in its place
// that must neither hang the screen nor fill the memory.

#include "MediaTestKit.h"
#include "Pictures.h"

#include <QBuffer>
#include <QDir>
#include <QTest>

#include <link.h>

class TstPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void noPluginButItsOwn();
    void decodesByContent_data();
    void decodesByContent();
    void nothingToShow_data();
    void nothingToShow();
    void builtIntoTheProgram();

private:
    MediaTestKit::TempFiles files_;
};

namespace {
QByteArray encoded(const char* format)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
} // namespace

void TstPictures::initTestCase()
{
    QVERIFY(files_.isValid());
}

namespace {
// The image plugins loaded into this process so far, by file name.
QStringList imagePlugins()
{
    QStringList found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const QString path = QString::fromLocal8Bit(info->dlpi_name);
            if (path.contains(QLatin1String("/imageformats/")))
                static_cast<QStringList*>(data)->append(
                    path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0));
            return 0;
        },
        &found);
    found.sort();
    found.removeDuplicates();
    return found;
}
} // namespace

// Decoding a PNG loads no image plugin, a JPEG its own alone: the reader is not sent asking every
// plugin installed. First in this process, before anything else has loaded one (writing a picture
// does), on the delivered pictures.
void TstPictures::noPluginButItsOwn()
{
    QCOMPARE(imagePlugins(), QStringList());
    const QString png = QStringLiteral(REKENUIL_SOURCE_DIR "/assets/ui/tb_help.png");
    QCOMPARE(Pictures::load(png).size(), QSize(42, 42));
    QFile bestand(png);
    QVERIFY(bestand.open(QIODevice::ReadOnly));
    QCOMPARE(Pictures::opzet(bestand.readAll()).frames, 1);
    QCOMPARE(imagePlugins(), QStringList());
    QCOMPARE(Pictures::load(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Beeld/uil01.jpg")).size(), QSize(800, 600));
    QCOMPARE(imagePlugins(), QStringList{QStringLiteral("libqjpeg")});
}

void TstPictures::decodesByContent_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("jpg") << files_.write("uil01.jpg", encoded("jpg"));
    // The name does not decide: a PNG under a .jpg name is still read.
    QTest::newRow("png named .jpg") << files_.write("png.jpg", encoded("png"));
    const QString link = files_.path("link.jpg");
    QVERIFY(QFile::link(files_.path("uil01.jpg"), link));
    QTest::newRow("link to a picture") << link;
}

void TstPictures::decodesByContent()
{
    QFETCH(QString, path);
    const QImage image = Pictures::load(path);
    QCOMPARE(image.size(), QSize(6, 4));
    QVERIFY(image.pixelColor(3, 2).blue() > 250); // JPEG may be off by a step
}

void TstPictures::nothingToShow_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << files_.path("missing.jpg");
    QTest::newRow("a folder") << files_.folder();
    QTest::newRow("not a picture") << files_.write("text.jpg", "no picture at all");
    const QString fifo = files_.path("fifo.jpg");
    QVERIFY(MediaTestKit::makeFifo(fifo));
    QTest::newRow("a FIFO") << fifo;
    const QString device = files_.path("device.jpg");
    QVERIFY(QFile::link("/dev/zero", device));
    QTest::newRow("a link to an endless device") << device;
    QFile large(files_.write("large.jpg", encoded("jpg")));
    QVERIFY(large.resize(Pictures::maxFileBytes + 1)); // sparse: no time spent writing it
    QTest::newRow("far too large") << large.fileName();
}

void TstPictures::nothingToShow()
{
    QFETCH(QString, path);
    const MediaTestKit::Watchdog watchdog;
    QVERIFY(Pictures::load(path).isNull());
}

void TstPictures::builtIntoTheProgram()
{
    // The toolbar pictures travel inside the program; they load like files beside it.
    QCOMPARE(Pictures::load(QStringLiteral(":/ui/tb_help.png")).size(), QSize(42, 42));
    QVERIFY(Pictures::load(QStringLiteral(":/ui/none.png")).isNull());
}

QTEST_GUILESS_MAIN(TstPictures)
#include "tst_pictures.moc"
