/*
 * Paints two chart panels side by side with a shared legend below, in an image in memory, and
 * writes that as a PNG. Paneel turns data values into pixels, and the axes, curves, goal areas and
 * marker lines go through it, so they stay aligned. What is painted later covers what came before:
 * goal areas, then axes, dashed markers, and the curves on top.
 */
#include "SimGrafiek.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kleuren[] = {QColor(200, 30, 30), QColor(30, 90, 200), QColor(20, 140, 60),   QColor(150, 80, 170),
                          QColor(230, 140, 0), QColor(0, 160, 170), QColor(120, 120, 120), QColor(140, 90, 40)};
// Must equal the number of colours above; the ninth line starts again at the first colour.
constexpr int kleurTal = 8;

// A pixel rectangle with the data range it shows. Neither range may be empty, since punt divides
// by both.
struct Paneel {
    QRectF vlak;
    double xVan, xTot, yVan, yTot;
    QPointF punt(double x, double y) const
    {
        // Pixels count downwards, so y is taken off the bottom. In the left panel (0.3 to 1.0, 390
        // px high, bottom at 450) 0.65 is halfway and lands at 255.
        return {vlak.left() + (x - xVan) / (xTot - xVan) * vlak.width(),
                vlak.bottom() - (y - yVan) / (yTot - yVan) * vlak.height()};
    }
};

void assen(QPainter& p, const Paneel& pan, const QList<double>& xs, const QString& titel, const QString& yNaam,
           double yStap, bool procent)
{
    p.setPen(QPen(QColor(210, 210, 210), 1));
    // Repeated adding of yStap can end a hair past yTot; the margin keeps the top grid line.
    for (double y = pan.yVan; y <= pan.yTot + 1e-9; y += yStap) {
        p.drawLine(pan.punt(pan.xVan, y), pan.punt(pan.xTot, y));
        p.setPen(Qt::black);
        p.drawText(QRectF(pan.vlak.left() - 60, pan.punt(0, y).y() - 10, 52, 20), Qt::AlignRight | Qt::AlignVCenter,
                   procent ? QStringLiteral("%1 %").arg(qRound(100 * y)) : QString::number(y, 'f', 1));
        p.setPen(QPen(QColor(210, 210, 210), 1));
    }
    p.setPen(Qt::black);
    for (double x : xs)
        p.drawText(QRectF(pan.punt(x, 0).x() - 30, pan.vlak.bottom() + 6, 60, 20), Qt::AlignCenter, QString::number(x));
    p.drawRect(pan.vlak);
    QFont vet = p.font();
    vet.setBold(true);
    p.setFont(vet);
    p.drawText(QRectF(pan.vlak.left(), pan.vlak.top() - 34, pan.vlak.width(), 24), Qt::AlignCenter, titel);
    vet.setBold(false);
    p.setFont(vet);
    p.drawText(QRectF(pan.vlak.left(), pan.vlak.bottom() + 28, pan.vlak.width(), 20), Qt::AlignCenter,
               QStringLiteral("effect of a hint on learning, k"));
    // The turned axis name is centred on a moved origin; restore puts the coordinates back for
    // what is drawn next.
    p.save();
    p.translate(pan.vlak.left() - 72, pan.vlak.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-150, -12, 300, 24), Qt::AlignCenter, yNaam);
    p.restore();
}

// Draws one curve with a dot per point; `ys` needs a value for each of `xs`. A negative value
// leaves a gap: the next point starts a new stretch, and a point alone between gaps shows as just
// its dot.
void lijn(QPainter& p, const Paneel& pan, const QList<double>& xs, const QList<double>& ys, const QColor& kleur)
{
    p.setPen(QPen(kleur, 2.5));
    QPainterPath pad;
    bool begonnen = false;
    for (int i = 0; i < xs.size(); ++i) {
        if (ys.at(i) < 0) {
            begonnen = false;
            continue;
        }
        // A value above the panel is drawn on its top edge: 2.1 appears at 1.6 in the right panel.
        const QPointF q = pan.punt(xs.at(i), std::min(ys.at(i), pan.yTot));
        begonnen ? pad.lineTo(q) : pad.moveTo(q);
        begonnen = true;
        p.setBrush(kleur);
        p.drawEllipse(q, 3.5, 3.5);
        // With the dot's brush still set, drawPath would fill the area under the curve.
        p.setBrush(Qt::NoBrush);
    }
    p.drawPath(pad);
}
} // namespace

bool SimGrafiek::bewaar(const QString& pad) const
{
    // Rounds up to rows of four names: 5 lines give 2 rows and a height of 590.
    const int regels = (int(lijnen.size()) + 3) / 4;
    QImage beeld(1400, 530 + 30 * regels, QImage::Format_RGB32);
    beeld.fill(Qt::white);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Liberation Sans"));
    // The size is in pixels, like the fixed offsets of the labels, so the layout does not depend
    // on the screen's resolution.
    f.setPixelSize(15);
    p.setFont(f);
    // The first and last effects are the ends of the x axis, so `doelen` has to run upwards and
    // hold at least two different values.
    const double xVan = doelen.value(0), xTot = doelen.value(doelen.size() - 1);
    const Paneel links{QRectF(100, 60, 520, 390), xVan, xTot, 0.3, 1.0};
    const Paneel rechts{QRectF(790, 60, 520, 390), xVan, xTot, 0.0, 1.6};
    // The goals: at least 65 % right, at most 0.7 of the ordinary answers to mastery for the carry.
    p.fillRect(QRectF(links.punt(xVan, 1.0), links.punt(xTot, 0.65)), QColor(235, 250, 235));
    p.fillRect(QRectF(rechts.punt(xVan, 0.7), rechts.punt(xTot, 0.0)), QColor(235, 250, 235));
    assen(p, links, doelen, QStringLiteral("Share right of the first 200 first answers, made to measure"),
          QStringLiteral("share right"), 0.1, true);
    assen(p, rechts, doelen, QStringLiteral("Answers until the weakest kind is mastered, against ordinary"),
          QStringLiteral("made to measure with hints / ordinary"), 0.2, false);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(rechts.punt(xVan, 1.0), rechts.punt(xTot, 1.0));
    for (const Paneel* pan : {&links, &rechts})
        p.drawLine(pan->punt(gekozen, pan->yVan), pan->punt(gekozen, pan->yTot));
    for (int k = 0; k < lijnen.size(); ++k) {
        const QColor& kleur = kleuren[k % kleurTal];
        lijn(p, links, doelen, lijnen.at(k).aandeel, kleur);
        lijn(p, rechts, doelen, lijnen.at(k).verhouding, kleur);
        const double x = 150 + 300 * (k % 4), y = 520 + 30 * (k / 4);
        p.fillRect(QRectF(x, y, 24, 6), kleur);
        p.setPen(Qt::black);
        p.drawText(QRectF(x + 32, y - 10, 260, 24), Qt::AlignLeft | Qt::AlignVCenter, lijnen.at(k).naam);
    }
    p.end();
    return beeld.save(pad, "PNG");
}
