// The screens that fill the window: their layout in the middle, the scene around it to the window's
// edges, every control moved with the layout.
#include "Middenvlak.h"
#include "ProgramFolder.h"
#include "Rekenscherm.h"
#include "TestDoubles.h"
#include "frmEinde.h"
#include "frmGebruik.h"
#include "frmScores.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
const QRgb onbeschilderd = qRgb(255, 0, 255);

QString bron(const char* naam)
{
    return QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Beeld/") + QLatin1String(naam);
}

// Every control of the screen and its place in the window.
QMap<QString, QPoint> plaatsen(QWidget* scherm)
{
    QMap<QString, QPoint> uit;
    for (QWidget* w : scherm->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->isWindow() && w->objectName() != QLatin1String("opmaak"))
            uit.insert(w->objectName(), w->mapTo(scherm, QPoint()));
    return uit;
}

// The window as painted, on a colour no screen uses, so that what is left unpainted shows.
QImage geschilderd(QWidget* scherm)
{
    QImage beeld(scherm->size(), QImage::Format_RGB32);
    beeld.fill(onbeschilderd);
    scherm->render(&beeld, QPoint(), QRegion(), QWidget::DrawChildren);
    return beeld;
}

bool bijna(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3 && qAbs(qBlue(a) - qBlue(b)) <= 3;
}
} // namespace

class TstVullen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        map_ = std::make_unique<QTemporaryDir>();
        ProgramFolder::setOverride(map_->path());
        QDir(map_->path()).mkpath(QStringLiteral("Beeld"));
        QDir(map_->path()).mkpath(QStringLiteral("Data"));
    }
    void cleanup() { ProgramFolder::setOverride(QString()); }

    void plaats_data();
    void plaats();
    void vult_data();
    void vult();
    void zonderLandschap();
    void middenIsHetSpelscherm();

private:
    void zetBeeld(const char* naam)
    {
        QVERIFY(QFile::copy(bron(naam), map_->filePath(QLatin1String("Beeld/") + naam)));
    }
    std::unique_ptr<QWidget> maak(int scherm);

    std::unique_ptr<QTemporaryDir> map_;
    TestPlatform t_;
};

void TstVullen::plaats_data()
{
    QTest::addColumn<QSize>("venster");
    QTest::addColumn<QPoint>("verwacht");
    QTest::newRow("the layout's own size") << QSize(800, 600) << QPoint(0, 0);
    QTest::newRow("smaller: from the corner") << QSize(640, 480) << QPoint(0, 0);
    QTest::newRow("only wider") << QSize(1000, 600) << QPoint(100, 0);
    QTest::newRow("1366 x 768 at 1") << QSize(1366, 740) << QPoint(280, 68);
    QTest::newRow("1920 x 1080 at 1.5") << QSize(1280, 706) << QPoint(240, 52);
    QTest::newRow("2560 x 1440 at 2.25") << QSize(1138, 622) << QPoint(168, 8);
    QTest::newRow("3840 x 2160 at 3.5") << QSize(1097, 606) << QPoint(148, 0);
    QTest::newRow("3840 x 2160 at 1") << QSize(3840, 2130) << QPoint(1520, 764);
}

// Centred, on a multiple of 4 pixels: at a quarter factor the corner falls on a whole screen pixel.
void TstVullen::plaats()
{
    QFETCH(QSize, venster);
    QFETCH(QPoint, verwacht);
    QCOMPARE(Middenvlak::plaats(venster, QSize(800, 600)), verwacht);
}

std::unique_ptr<QWidget> TstVullen::maak(int scherm)
{
    switch (scherm) {
    case 0:
        return std::make_unique<Rekenscherm>(2, Speler(QStringLiteral("Anna")), t_.platform());
    case 1:
        return std::make_unique<frmScores>();
    case 2:
        return std::make_unique<frmGebruik>(t_.links);
    default:
        return std::make_unique<frmEinde>();
    }
}

void TstVullen::vult_data()
{
    QTest::addColumn<int>("scherm");
    QTest::addColumn<QSize>("venster");
    QTest::addColumn<QPoint>("opmaak");
    const char* namen[] = {"game screen", "score board", "info screen", "farewell"};
    for (int s = 0; s < 4; ++s) {
        auto rij = [&](const char* maat) -> QTestData& { return QTest::addRow("%s, %s", namen[s], maat) << s; };
        rij("the layout's own size") << QSize(800, 600) << QPoint(0, 0);
        rij("1366 x 768") << QSize(1366, 740) << QPoint(280, 68);
        rij("1920 x 1080 at 1.5") << QSize(1280, 706) << QPoint(240, 52);
        rij("only a little wider") << QSize(1097, 606) << QPoint(148, 0);
        rij("larger than the scene") << QSize(2000, 1400) << QPoint(600, 400);
    }
}

void TstVullen::vult()
{
    QFETCH(int, scherm);
    QFETCH(QSize, venster);
    QFETCH(QPoint, opmaak);
    zetBeeld("uil01_rand.jpg");
    zetBeeld("uil01.jpg");
    const QImage landschap(bron("uil01_rand.jpg"));
    QCOMPARE(landschap.size(), QSize(1600, 1200));

    std::unique_ptr<QWidget> w = maak(scherm);
    w->show();
    w->resize(800, 600);
    QTRY_COMPARE(w->size(), QSize(800, 600));
    const QMap<QString, QPoint> eigen = plaatsen(w.get());
    QVERIFY(eigen.size() >= 4);
    w->resize(venster);
    QTRY_COMPARE(w->size(), venster);

    // Every control keeps its place in the layout, and the layout stands at its place in the window.
    const QMap<QString, QPoint> nu = plaatsen(w.get());
    for (auto i = eigen.cbegin(); i != eigen.cend(); ++i)
        QVERIFY2(nu.value(i.key()) == i.value() + opmaak, qPrintable(i.key()));

    const QImage beeld = geschilderd(w.get());
    for (int y = 0; y < beeld.height(); ++y)
        for (int x = 0; x < beeld.width(); ++x)
            if (beeld.pixel(x, y) == onbeschilderd)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is not painted").arg(x).arg(y)));

    // Around the layout lies the scene, its middle at the layout; past its edges, its edges run on.
    const QRect kaart(opmaak, QSize(800, 600));
    const int xs[] = {0, opmaak.x() / 2, opmaak.x() + 400, venster.width() - opmaak.x() / 2, venster.width() - 1};
    const int ys[] = {0, opmaak.y() / 2, opmaak.y() + 300, venster.height() - opmaak.y() / 2, venster.height() - 1};
    int getoetst = 0;
    for (int x : xs)
        for (int y : ys) {
            // Clear of the layout and of the rim round a side screen's card.
            if (kaart.adjusted(-8, -8, 8, 8).contains(x, y) || x >= venster.width() || y >= venster.height())
                continue;
            const QPoint inLandschap(std::clamp(400 - opmaak.x() + x, 0, 1599),
                                     std::clamp(300 - opmaak.y() + y, 0, 1199));
            QVERIFY2(bijna(beeld.pixel(x, y), landschap.pixel(inLandschap)),
                     qPrintable(QStringLiteral("(%1, %2) shows %3, the scene has %4 at (%5, %6)")
                                    .arg(x)
                                    .arg(y)
                                    .arg(QColor(beeld.pixel(x, y)).name(), QColor(landschap.pixel(inLandschap)).name())
                                    .arg(inLandschap.x())
                                    .arg(inLandschap.y())));
            ++getoetst;
        }
    QVERIFY(getoetst > 0 || venster == QSize(800, 600));
}

// Without the wide scene, the game screen still shows its own picture at the layout, on grey.
void TstVullen::zonderLandschap()
{
    zetBeeld("uil01.jpg");
    const QImage eigen(bron("uil01.jpg"));
    Rekenscherm scherm(2, Speler(QStringLiteral("Anna")), t_.platform());
    scherm.show();
    scherm.resize(1280, 706);
    QTRY_COMPARE(scherm.size(), QSize(1280, 706));
    const QImage beeld = geschilderd(&scherm);
    QCOMPARE(beeld.pixel(5, 5), qRgb(224, 224, 224));
    // The owl, where no control lies.
    for (const QPoint uil : {QPoint(480, 200), QPoint(500, 250)})
        QVERIFY(bijna(beeld.pixel(uil + QPoint(240, 52)), eigen.pixel(uil)));
}

// The wide scene's middle is the game screen's own picture, but for the edges that picture fades
// into the window grey: the layout's drawing lies where the layout does.
void TstVullen::middenIsHetSpelscherm()
{
    for (const char* schaal : {"", "@2x"}) {
        const QImage eigen(bron(qPrintable(QStringLiteral("uil01%1.jpg").arg(QLatin1String(schaal)))));
        const QImage landschap(bron(qPrintable(QStringLiteral("uil01_rand%1.jpg").arg(QLatin1String(schaal)))));
        const int s = eigen.width() / 800;
        QCOMPARE(landschap.size(), QSize(1600, 1200) * s);
        qint64 verschil = 0, n = 0;
        for (int y = 0; y < 570 * s; y += 3)
            for (int x = 0; x < 770 * s; x += 3, ++n) {
                const QRgb a = eigen.pixel(x, y), b = landschap.pixel(x + 400 * s, y + 300 * s);
                verschil += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            }
        QVERIFY2(verschil < 3 * n, schaal);
    }
}

QTEST_MAIN(TstVullen)
#include "tst_vullen.moc"
