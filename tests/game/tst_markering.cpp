// The states of a mark as a person sees them: in grey, and as a child with red-green colour
// blindness sees them, every two states still differ in many pixels; the waiting "?" stands out from
// the paper at 3 : 1 or more; the keyboard's ring looks like no state; a wrong digit shakes the mark
// for a moment; the child's own digits keep their mark until the sum is solved.
#include "MarkeringTekening.h"
#include "SchermFixture.h"

#include <QImage>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
double lineair(int c)
{
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
int srgb(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    return int(std::lround(255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055)));
}
double luminantie(QRgb p)
{
    return 0.2126 * lineair(qRed(p)) + 0.7152 * lineair(qGreen(p)) + 0.0722 * lineair(qBlue(p));
}
double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

using Filter = std::function<QRgb(QRgb)>;
QRgb grijs(QRgb p)
{
    const int g = srgb(luminantie(p));
    return qRgb(g, g, g);
}
// Red-green colour blindness (deuteranopia, full severity), as Machado, Oliveira and Fernandes model it.
QRgb deuteranoop(QRgb p)
{
    const double r = lineair(qRed(p)), g = lineair(qGreen(p)), b = lineair(qBlue(p));
    return qRgb(srgb(0.367322 * r + 0.860646 * g - 0.227968 * b), srgb(0.280085 * r + 0.672501 * g + 0.047413 * b),
                srgb(-0.011820 * r + 0.042940 * g + 0.968881 * b));
}
QImage door(const QImage& beeld, const Filter& f)
{
    QImage uit = beeld.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < uit.height(); ++y)
        for (int x = 0; x < uit.width(); ++x)
            uit.setPixel(x, y, f(uit.pixel(x, y)));
    return uit;
}
// Pixels that differ clearly: by more than a fifth of the scale in some channel.
int verschil(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                           std::abs(qBlue(p) - qBlue(q))}) > 50;
        }
    return n;
}
bool isGroen(QRgb p)
{
    return qRed(p) < 40 && qGreen(p) > 215 && qBlue(p) < 40;
}
} // namespace

class TstMarkering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        f_ = std::make_unique<SchermFixture>(2);
        // The paper the sum stands on, as delivered.
        QDir(f_->map.path()).mkpath(QStringLiteral("Beeld"));
        QVERIFY(QFile::copy(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Beeld/uil01.jpg"),
                            f_->map.filePath(QStringLiteral("Beeld/uil01.jpg"))));
        f_->toon();
        // The mark the keyboard's ring goes to first.
        plaats_ = f_->scherm->spel().volgendeWachtende(-1, 1);
        goed_ = f_->scherm->spel().txtGetal1().at(plaats_);
    }
    void cleanup() { f_.reset(); }
    void staten_data();
    void staten();
    void vraagtekenTegenHetPapier();
    void schudden();
    void eigenCijfersTotDeSomOpIs();

private:
    QImage beeld() { return f_->scherm->grab(f_->scherm->tekening()->vlak(plaats_)).toImage(); }
    // The place in each state, left to right: waiting, with the keyboard's ring, selected, after a
    // wrong digit, filled in by the child, and the same digit as a given one.
    QList<QImage> alleStaten();

    std::unique_ptr<SchermFixture> f_;
    int plaats_ = -1, goed_ = 0;
};

QList<QImage> TstMarkering::alleStaten()
{
    Rekenscherm* s = f_->scherm.get();
    QList<QImage> b{beeld()};
    QTest::keyClick(s, Qt::Key_Right);
    b << beeld();
    s->lblGetal1_Click(plaats_);
    b << beeld();
    s->cmdCijfer_Click(goed_ == 9 ? 1 : goed_ + 1);
    while (s->tekening()->schudt())
        s->tekening()->tmrSchud_Timer();
    b << beeld();
    s->cmdCijfer_Click(goed_);
    b << beeld();
    s->tekening()->wis();
    b << beeld();
    return b;
}

void TstMarkering::staten_data()
{
    QTest::addColumn<int>("filter");
    QTest::newRow("in grijs") << 0;
    QTest::newRow("zonder rood-groen") << 1;
}

void TstMarkering::staten()
{
    QFETCH(int, filter);
    static const char* namen[] = {"wachtend", "ring", "gekozen", "fout", "ingevuld", "gegeven"};
    const QList<QImage> staten = alleStaten();
    QCOMPARE(f_->scherm->spel().markering(plaats_), Markering::Getoond);
    QList<QImage> gezien;
    for (const QImage& b : staten)
        gezien << door(b, filter == 0 ? Filter(grijs) : Filter(deuteranoop));
    // A clear margin: a line of 2 pixels along one side of the frame is some 100 pixels.
    for (int a = 0; a < gezien.size(); ++a)
        for (int b = a + 1; b < gezien.size(); ++b) {
            const int n = verschil(gezien.at(a), gezien.at(b));
            QVERIFY2(n >= 100, qPrintable(QStringLiteral("%1 and %2 differ in %3 pixels only")
                                              .arg(QLatin1String(namen[a]), QLatin1String(namen[b]))
                                              .arg(n)));
        }
}

// Every edge of the green "?" lies within 2 pixels of a rim that stands at 3 : 1 against the paper.
void TstMarkering::vraagtekenTegenHetPapier()
{
    const QImage b = beeld().convertToFormat(QImage::Format_RGB32);
    // The paper: the outermost pixels of the picture, outside every frame.
    QList<double> rand;
    for (int x = 0; x < b.width(); ++x)
        rand << luminantie(b.pixel(x, 0)) << luminantie(b.pixel(x, b.height() - 1));
    std::sort(rand.begin(), rand.end());
    const double papier = rand.at(rand.size() / 2);
    int randen = 0, genoeg = 0;
    for (int y = 2; y < b.height() - 2; ++y)
        for (int x = 2; x < b.width() - 2; ++x) {
            if (!isGroen(b.pixel(x, y)))
                continue;
            const bool rand4 = !isGroen(b.pixel(x - 1, y)) || !isGroen(b.pixel(x + 1, y)) ||
                               !isGroen(b.pixel(x, y - 1)) || !isGroen(b.pixel(x, y + 1));
            if (!rand4)
                continue;
            ++randen;
            double best = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    best = std::max(best, contrast(papier, luminantie(b.pixel(x + dx, y + dy))));
            genoeg += best >= 3.0;
        }
    QVERIFY2(randen > 50, "no green \"?\" found");
    QVERIFY2(genoeg >= randen * 95 / 100, qPrintable(QStringLiteral("%1 of %2 edge pixels").arg(genoeg).arg(randen)));
}

void TstMarkering::schudden()
{
    Rekenscherm* s = f_->scherm.get();
    QLabel* l = f_->getal(plaats_);
    const QPoint rust = l->pos();
    s->lblGetal1_Click(plaats_);
    s->cmdCijfer_Click(goed_ == 9 ? 1 : goed_ + 1);
    QVERIFY(s->tekening()->tmrSchud()->isActive());
    QList<int> uitslag;
    for (int stap = 0; stap < 20 && s->tekening()->schudt(); ++stap) {
        uitslag << l->x() - rust.x();
        s->tekening()->tmrSchud_Timer();
    }
    // Sideways only, to both sides, short, and back at rest with the timer stopped.
    QVERIFY(!s->tekening()->schudt());
    QVERIFY(!s->tekening()->tmrSchud()->isActive());
    QVERIFY(*std::min_element(uitslag.begin(), uitslag.end()) < 0);
    QVERIFY(*std::max_element(uitslag.begin(), uitslag.end()) > 0);
    QVERIFY(uitslag.size() * s->tekening()->tmrSchud()->interval() <= 500);
    QCOMPARE(l->pos(), rust);
    // A right digit does not shake.
    s->cmdCijfer_Click(goed_);
    QVERIFY(!s->tekening()->schudt());
}

void TstMarkering::eigenCijfersTotDeSomOpIs()
{
    Rekenscherm* s = f_->scherm.get();
    const int n = s->spel().n();
    QList<int> ingevuld;
    for (int k = 0; k < n - 1; ++k) {
        const int p = f_->wachtend();
        s->lblGetal1_Click(p);
        s->cmdCijfer_Click(s->spel().txtGetal1().at(p));
        ingevuld << p;
    }
    for (int i = 0; i < 2 * n; ++i)
        QCOMPARE(s->tekening()->isIngevuld(i), ingevuld.contains(i));
    f_->losOp();
    for (int i = 0; i < 2 * n; ++i)
        QVERIFY(!s->tekening()->isIngevuld(i));
}

QTEST_MAIN(TstMarkering)
#include "tst_markering.moc"
