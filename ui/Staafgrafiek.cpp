#include "Staafgrafiek.h"

#include "Kleur.h"
#include "Opmaak.h"

#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {
constexpr int legendaHoogte = 20;
constexpr int labelHoogte = 20;
constexpr int marge = 8;

QFont titelFont()
{
    return arial(11);
}

QFont labelFont()
{
    return arial(9, false);
}

QFont tekstFont(double punten = 8)
{
    return arial(punten);
}

int breedsteRegel(const QFontMetrics& fm, const QStringList& regels)
{
    int w = 0;
    for (const QString& regel : regels)
        w = std::max(w, fm.horizontalAdvance(regel));
    return w;
}

// 2, 4 or 10 times a power of ten, at least `v`: the axis ends on a figure a parent reads at once,
// and its middle is a whole number too.
double rond(double v)
{
    const double macht = std::pow(10.0, std::max(0.0, std::floor(std::log10(std::max(v, 1.0)))));
    for (double f : {2.0, 4.0, 10.0})
        if (f * macht >= v)
            return f * macht;
    return 20 * macht;
}
} // namespace

Staafgrafiek::Staafgrafiek(const QString& titel, QWidget* parent) : QWidget(parent)
{
    zetTitel(titel);
}

void Staafgrafiek::zetTitel(const QString& titel)
{
    titel_ = titel;
    setAccessibleName(titel);
    update();
}

void Staafgrafiek::zet(const QStringList& labels, const QList<Reeks>& reeksen, double maximum, const QString& eenheid)
{
    labels_ = labels;
    reeksen_ = reeksen;
    leeg_.clear();
    eenheid_ = eenheid;
    maximum_ = maximum;
    if (maximum_ <= 0) {
        for (const Reeks& r : reeksen_)
            for (const Staaf& s : r.staven)
                maximum_ = std::max(maximum_, s.waarde);
        maximum_ = rond(maximum_);
    }
    // The widest line over a bar; "te weinig" word by word, as it may stand.
    breedsteTekst_ = 0;
    regels_ = 1;
    const QFontMetrics fm(tekstFont());
    for (const Reeks& r : reeksen_)
        for (const Staaf& s : r.staven) {
            regels_ = std::max(regels_, int(s.tekst.count(QLatin1Char('\n'))) + 1);
            breedsteTekst_ = std::max(
                breedsteTekst_, breedsteRegel(fm, s.tekst.split(s.leeg ? QRegularExpression(QStringLiteral("[\\n ]"))
                                                                       : QRegularExpression(QStringLiteral("\\n")))));
        }
    QStringList beschrijving;
    for (int i = 0; i < labels_.size(); ++i)
        for (const Reeks& r : reeksen_) {
            const Staaf& s = r.staven.value(i);
            const QString tekst = s.tekst.isEmpty() ? asTekst(s.waarde) : QString(s.tekst).replace('\n', ' ');
            beschrijving << (reeksen_.size() > 1 ? labels_.at(i) + QStringLiteral(", ") + r.naam : labels_.at(i)) +
                                QStringLiteral(": ") + tekst;
        }
    setAccessibleDescription(beschrijving.join(QStringLiteral("; ")));
    update();
}

void Staafgrafiek::zetLeeg(const QString& melding)
{
    labels_.clear();
    reeksen_.clear();
    leeg_ = melding;
    setAccessibleDescription(melding);
    update();
}

QString Staafgrafiek::asTekst(double waarde) const
{
    return QLocale(QLocale::Dutch).toString(waarde, 'g', 4) + eenheid_;
}

int Staafgrafiek::titelHoogte() const
{
    // A title wider than the chart takes a second line rather than lose its end.
    return QFontMetrics(titelFont()).boundingRect(0, 0, width() - 2 * marge, 1000, Qt::TextWordWrap, titel_).height() +
           8;
}

int Staafgrafiek::labelBreedte() const
{
    const QFontMetrics fm(labelFont());
    int w = 0;
    for (const QString& l : labels_)
        w = std::max(w, fm.horizontalAdvance(l));
    return w;
}

QRect Staafgrafiek::vlak() const
{
    const int boven = titelHoogte() + (reeksen_.size() > 1 ? legendaHoogte : 0);
    if (liggend)
        return rect().adjusted(marge + labelBreedte() + 8, boven,
                               -marge - QFontMetrics(tekstFont()).horizontalAdvance(QStringLiteral("te weinig · 000")),
                               -marge);
    int as = 0;
    for (double deel : {0.5, 1.0})
        as = std::max(as, QFontMetrics(labelFont()).horizontalAdvance(asTekst(deel * maximum_)) + 8);
    return rect().adjusted(marge + as, boven + QFontMetrics(tekstFont()).height() * regels_, -marge, -labelHoogte);
}

QFont Staafgrafiek::staafTekstFont() const
{
    // A point smaller where a group is too narrow for the texts of all its bars side by side (five
    // weeks of pairs in the teacher's narrow panel).
    const int groep = vlak().width() / std::max<qsizetype>(1, labels_.size());
    return tekstFont(reeksen_.size() > 1 && breedsteTekst_ * reeksen_.size() + 4 > groep ? 7 : 8);
}

QRect Staafgrafiek::staafRect(int i, int reeks) const
{
    const QRect v = vlak();
    const int n = int(labels_.size()), m = int(reeksen_.size());
    if (i < 0 || i >= n || reeks < 0 || reeks >= m || v.width() <= 0 || v.height() <= 0)
        return {};
    const Staaf& s = reeksen_.at(reeks).staven.value(i);
    const double deel = maximum_ > 0 && !s.leeg ? std::clamp(s.waarde / maximum_, 0.0, 1.0) : 0.0;
    if (liggend) {
        const double rij = std::min(30.0, double(v.height()) / n);
        const int y = v.top() + int(i * rij + rij * 0.15 + reeks * rij * 0.7 / m);
        return QRect(v.left(), y, int(deel * v.width() + 0.5), std::max(1, int(rij * 0.7 / m)));
    }
    const double breedte = double(v.width()) / n;
    const int w = std::max(1, int(breedte * 0.7 / m));
    const int x = v.left() + int(i * breedte + breedte * 0.15) + reeks * w;
    const int h = int(deel * v.height() + 0.5);
    return QRect(x, v.bottom() + 1 - h, w, h);
}

QList<int> Staafgrafiek::getoondeLabels() const
{
    QList<int> uit;
    const int n = int(labels_.size());
    if (liggend) {
        for (int i = 0; i < n; ++i)
            uit.append(i);
        return uit;
    }
    // Every few labels, as many as fit side by side; one pushed in from the edge must still clear
    // the one before it.
    const double breedte = double(vlak().width()) / std::max(1, n);
    const int stap = std::max(1, int(std::ceil((labelBreedte() + 10) / std::max(1.0, breedte))));
    for (int i = 0; i < n; i += stap)
        if (uit.isEmpty() || !labelRect(i).intersects(labelRect(uit.last()).adjusted(0, 0, 6, 0)))
            uit.append(i);
    return uit;
}

QRect Staafgrafiek::labelRect(int i) const
{
    const QRect v = vlak();
    const int n = int(labels_.size());
    if (liggend) {
        const double rij = std::min(30.0, double(v.height()) / std::max(1, n));
        return QRect(marge, v.top() + int(i * rij), labelBreedte(), int(rij));
    }
    const double breedte = double(v.width()) / std::max(1, n);
    const int midden = v.left() + int((i + 0.5) * breedte);
    const int w = QFontMetrics(labelFont()).horizontalAdvance(labels_.value(i));
    const int x = std::clamp(midden - w / 2, 0, std::max(0, width() - w));
    return QRect(x, v.bottom() + 3, w, labelHoogte - 3);
}

QRect Staafgrafiek::tekstRect(int i, int reeks) const
{
    return tekstPlek(i, reeks).first;
}

std::pair<QRect, QString> Staafgrafiek::tekstPlek(int i, int reeks) const
{
    if (liggend || i < 0 || i >= labels_.size() || reeks < 0 || reeks >= reeksen_.size())
        return {};
    const Staaf& s = reeksen_.at(reeks).staven.value(i);
    // "te weinig" wider than its own part of the group: a word a line, so that it stands over its
    // own empty place and leaves the other bars of the group their texts.
    const QString smal = QString(s.tekst).replace(QLatin1Char(' '), QLatin1Char('\n'));
    const int w = breedsteRegel(QFontMetrics(staafTekstFont()), s.tekst.split(QLatin1Char('\n')));
    const bool breed = w * reeksen_.size() > vlak().width() / labels_.size();
    if (s.leeg && smal != s.tekst && breed)
        if (const QRect t = tekstRect(i, reeks, smal); !t.isEmpty())
            return {t, smal};
    return {tekstRect(i, reeks, s.tekst), s.tekst};
}

QRect Staafgrafiek::tekstRect(int i, int reeks, const QString& tekst) const
{
    const QRect b = staafRect(i, reeks);
    if (tekst.isEmpty() || b.isNull())
        return {};
    const QFontMetrics fm(staafTekstFont());
    const QStringList regels = tekst.split('\n');
    const int w = breedsteRegel(fm, regels);
    const int h = fm.height() * int(regels.size());
    // A text wider than its bar (a "100 %" over a narrow bar of a pair) may reach over the gap and
    // over its neighbour in the group, but never past the group's own part of the chart, nor over
    // another bar or that bar's text.
    const QRect v = vlak();
    const double breedte = double(v.width()) / labels_.size();
    const int links = v.left() + int(i * breedte), rechts = v.left() + int((i + 1) * breedte) - 1;
    if (w > rechts - links + 1)
        return {};
    const auto vrij = [&](const QRect& t) {
        for (int r = 0; r < reeksen_.size(); ++r) {
            if (r == reeks)
                continue;
            if (t.intersects(staafRect(i, r)))
                return false;
            // The texts of the bars before this one stand already, a little apart; a later one yields.
            if (r < reeks && t.adjusted(-2, 0, 2, 0).intersects(tekstRect(i, r)))
                return false;
        }
        return true;
    };
    // Over its own bar when it fits there; a wider one reaches first over the gap beside the group,
    // away from the other bars of its group, whose texts then keep their room; last, at either end of
    // the group.
    const int midden = b.center().x() - w / 2, naarLinks = b.right() + 1 - w, naarRechts = b.left();
    const int m = int(reeksen_.size());
    const int eerst = w <= b.width() || m == 1 ? midden : reeks == 0 ? naarLinks : reeks == m - 1 ? naarRechts : midden;
    for (const int x : {eerst, midden, naarLinks, naarRechts, links, rechts + 1 - w}) {
        const QRect t(std::clamp(x, links, rechts + 1 - w), b.top() - h - 1, w, h);
        if (vrij(t))
            return t;
    }
    return {};
}

bool Staafgrafiek::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        const QPoint p = static_cast<QHelpEvent*>(e)->pos();
        for (int r = 0; r < reeksen_.size(); ++r)
            for (int i = 0; i < labels_.size(); ++i)
                if (staafRect(i, r).adjusted(-2, -4, 2, 0).contains(p)) {
                    const Staaf& s = reeksen_.at(r).staven.value(i);
                    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(),
                                       labels_.at(i) + QLatin1Char('\n') + reeksen_.at(r).naam + QLatin1Char('\n') +
                                           (s.tekst.isEmpty() ? asTekst(s.waarde) : s.tekst),
                                       this);
                    return true;
                }
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

void Staafgrafiek::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Kleur::lichtgeel);
    p.setPen(Kleur::marine);
    p.setFont(titelFont());
    p.drawText(QRect(marge, 0, width() - 2 * marge, titelHoogte()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               titel_);
    const QRect v = vlak();
    if (labels_.isEmpty()) {
        p.setFont(arial(10, false));
        p.drawText(rect().adjusted(marge, titelHoogte(), -marge, -marge), Qt::AlignCenter | Qt::TextWordWrap, leeg_);
        return;
    }
    const QFontMetrics lfm(labelFont());
    if (reeksen_.size() > 1) {
        int x = marge;
        p.setFont(labelFont());
        for (const Reeks& r : reeksen_) {
            p.fillRect(QRect(x, titelHoogte() + 4, 12, 12), r.kleur);
            p.setPen(Kleur::marine);
            p.drawText(QRect(x + 16, titelHoogte(), lfm.horizontalAdvance(r.naam) + 2, legendaHoogte),
                       Qt::AlignLeft | Qt::AlignVCenter, r.naam);
            x += 16 + lfm.horizontalAdvance(r.naam) + 16;
        }
    }
    // The axis with its figures: nought, half and the top.
    p.setFont(labelFont());
    for (double deel : {0.0, 0.5, 1.0}) {
        if (liggend)
            break;
        const int y = v.bottom() + 1 - int(deel * v.height() + 0.5);
        p.setPen(QPen(deel > 0 ? Kleur::lichtgrijs : Kleur::zilver, 1));
        p.drawLine(v.left(), y, v.right(), y);
        p.setPen(Kleur::marine);
        p.drawText(QRect(marge, y - lfm.height() / 2, v.left() - marge - 6, lfm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, asTekst(deel * maximum_));
    }
    if (liggend) {
        p.setPen(QPen(Kleur::zilver, 1));
        p.drawLine(v.left() - 1, v.top(), v.left() - 1, v.bottom());
    }
    for (int r = 0; r < reeksen_.size(); ++r)
        for (int i = 0; i < labels_.size(); ++i) {
            const QRect b = staafRect(i, r);
            const Staaf& s = reeksen_.at(r).staven.value(i);
            if (s.leeg) {
                p.setPen(QPen(Kleur::zilver, 2));
                if (liggend)
                    p.drawLine(b.left(), b.top(), b.left(), b.bottom());
                else
                    p.drawLine(b.left(), b.bottom(), b.right(), b.bottom());
            } else {
                p.fillRect(b, reeksen_.at(r).kleur);
            }
            if (s.tekst.isEmpty())
                continue;
            p.setFont(liggend ? tekstFont() : staafTekstFont());
            p.setPen(s.leeg ? QColor(90, 90, 90) : Kleur::marine);
            if (liggend) {
                const QString regel = QString(s.tekst).replace('\n', QStringLiteral(" · "));
                p.drawText(QRect(b.right() + 5, b.top(), width(), b.height()), Qt::AlignLeft | Qt::AlignVCenter, regel);
                continue;
            }
            if (const auto [t, tekst] = tekstPlek(i, r); !t.isEmpty())
                p.drawText(t.adjusted(-4, 0, 4, 0), Qt::AlignCenter, tekst);
        }
    p.setPen(Kleur::marine);
    p.setFont(labelFont());
    for (int i : getoondeLabels())
        p.drawText(labelRect(i), (liggend ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter, labels_.at(i));
}
