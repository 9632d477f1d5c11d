#include "MarkeringTekening.h"

#include "Kleur.h"
#include "Opmaak.h"
#include "Spel.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <array>

namespace {
// Dark enough to stand at well over 3 : 1 against white paper and the light grey window alike.
const QColor donkergroen{0, 100, 0};
// The child's own digits: a colour of none of the marks, dark enough to read in grey.
const QColor kindKleur{200, 90, 0};
// The frames lie in the gaps between the columns and between the rows.
constexpr int randX = 5, randY = 3;
// The shake: pixels to the side, one step a tick, back at rest after the last.
constexpr std::array<int, 8> schudden{4, -4, 3, -3, 2, -2, 1, 0};
} // namespace

MarkeringTekening::MarkeringTekening(QWidget* scherm, const QList<QLabel*>& markeringen, const Spel& spel)
    : QObject(scherm), scherm_(scherm), markeringen_(markeringen), spel_(spel), ingevuld_(markeringen.size(), false),
      tmrSchud_(new QTimer(this))
{
    tmrSchud_->setObjectName(QStringLiteral("tmrSchud"));
    tmrSchud_->setInterval(35);
    connect(tmrSchud_, &QTimer::timeout, this, &MarkeringTekening::tmrSchud_Timer);
}

QRect MarkeringTekening::plek(int i) const
{
    const QLabel* l = markeringen_.at(i);
    return {l->mapTo(scherm_, QPoint()), l->size()};
}

QRect MarkeringTekening::vlak(int i) const
{
    // The thick frame's pen reaches 3 pixels beyond its line.
    return plek(i).adjusted(-randX - 4, -randY - 4, randX + 4, randY + 4);
}

void MarkeringTekening::werkBij()
{
    static const QColor kleuren[] = {Kleur::marine, Kleur::groen, Kleur::blauw, Kleur::donkerrood};
    for (int i = 0; i < markeringen_.size(); ++i) {
        QLabel* l = markeringen_.at(i);
        l->setText(spel_.tekst(i));
        zetKleur(l, kleuren[static_cast<int>(spel_.markering(i))]);
        scherm_->update(vlak(i));
    }
}

void MarkeringTekening::ingevuld(int i)
{
    ingevuld_[i] = true;
    scherm_->update(vlak(i));
}

void MarkeringTekening::wis()
{
    ingevuld_.fill(false);
    werkBij();
}

void MarkeringTekening::schud(int i)
{
    if (schudPlaats_ >= 0)
        markeringen_.at(schudPlaats_)->move(rust_);
    schudPlaats_ = i;
    schudStap_ = 0;
    rust_ = markeringen_.at(i)->pos();
    tmrSchud_->start();
    tmrSchud_Timer();
}

void MarkeringTekening::tmrSchud_Timer()
{
    if (schudPlaats_ < 0) {
        tmrSchud_->stop();
        return;
    }
    QLabel* l = markeringen_.at(schudPlaats_);
    const QRect voor = vlak(schudPlaats_);
    l->move(rust_ + QPoint(schudden.at(schudStap_), 0));
    scherm_->update(voor.united(vlak(schudPlaats_)));
    if (++schudStap_ == int(schudden.size())) {
        schudPlaats_ = -1;
        tmrSchud_->stop();
    }
}

void MarkeringTekening::teken(QPainter& p) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < markeringen_.size(); ++i) {
        const QRect r = plek(i).adjusted(-randX, -randY, randX, randY);
        switch (spel_.markering(i)) {
        case Markering::Wachtend: {
            QPen streep(donkergroen, 2);
            streep.setDashPattern({3, 2});
            p.setPen(streep);
            p.drawRect(r);
            tekenVraag(p, i);
            break;
        }
        case Markering::Gekozen:
            p.setPen(QPen(Kleur::blauw, 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(r);
            break;
        case Markering::Fout:
            p.setPen(QPen(Kleur::donkerrood, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(r);
            p.drawRect(r.adjusted(4, 4, -4, -4));
            break;
        case Markering::Getoond:
            if (ingevuld_.at(i)) {
                // Under the digit, in the room its label leaves below the baseline.
                const QRect cijfer = plek(i);
                p.fillRect(QRect(cijfer.left() + 3, cijfer.bottom() - 4, cijfer.width() - 6, 4), kindKleur);
            }
            break;
        }
    }
    p.restore();
}

// The outline of a waiting "?": the mark's own text, in dark green, a little to every side of where
// its label draws it; the label's green then covers all but the rim.
void MarkeringTekening::tekenVraag(QPainter& p, int i) const
{
    const QLabel* l = markeringen_.at(i);
    const QRect r = plek(i);
    p.setFont(l->font());
    p.setPen(donkergroen);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (dx != 0 || dy != 0)
                p.drawText(r.translated(dx, dy), int(l->alignment()), l->text());
}
