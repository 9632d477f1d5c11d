/*
 * Fills one child's labels and bar charts from an Overzicht. The constructor makes the widgets
 * once, in a grid of eight rows; toon() and toonNiets() afterwards only overwrite their contents,
 * so each has to undo what the other left, such as the two lowest labels being hidden.
 * zetNaastTabel() leaves the contents alone and rearranges the charts within the same grid.
 */
#include "KindPaneel.h"

#include "Advies.h"
#include "Etiket.h"
#include "Opmaak.h"
#include "Staafgrafiek.h"

#include <QGridLayout>
#include <QLabel>

namespace {
Staafgrafiek* grafiek(QWidget* ouder, const char* naam)
{
    auto* g = new Staafgrafiek(QString(), ouder);
    g->setObjectName(QLatin1String(naam));
    return g;
}

// Puts the share above the number of digits, as in "78 %" over "40". When telt() says no, the bar
// has height 0 and reads "te weinig" over the count, or nothing at all without digits; the true at
// the end marks it apart from a real 0 %.
Staafgrafiek::Staaf staaf(const Overzicht::Telling& t)
{
    if (!t.telt())
        return {0, t.aantal ? QStringLiteral("te weinig\n%1").arg(t.aantal) : QString(), true};
    return {double(t.procent()), QStringLiteral("%1 %\n%2").arg(t.procent()).arg(t.aantal), false};
}

const QColor goedKleur(0, 120, 0);
const QColor zonderKleur = Kleur::teal, metKleur(230, 140, 0);
} // namespace

KindPaneel::KindPaneel(QWidget* parent) : QWidget(parent)
{
    auto* rooster = rooster_ = new QGridLayout(this);
    rooster->setContentsMargins(0, 0, 0, 0);
    lblKind_ = etiket(this, "lblKind", arial(16));
    lblLaatst_ = etiket(this, "lblLaatst", arial(11, false));
    lblZin_ = etiket(this, "lblZin", arial(13));
    lblAdvies_ = etiket(this, "lblAdvies", arial(12, false));
    grfSommen_ = grafiek(this, "grfSommen");
    grfSoorten_ = grafiek(this, "grfSoorten");
    grfSoorten_->liggend = true;
    grfVoortgang_ = grafiek(this, "grfVoortgang");
    lblVergeten_ = etiket(this, "lblVergeten", arial(11, false));
    lblSchatting_ = etiket(this, "lblSchatting", arial(11, false));
    rooster->addWidget(lblKind_, 0, 0, 1, 2);
    rooster->addWidget(lblLaatst_, 1, 0, 1, 2);
    rooster->addWidget(lblZin_, 2, 0, 1, 2);
    rooster->addWidget(lblAdvies_, 3, 0, 1, 2);
    rooster->addWidget(grfSommen_, 4, 0, 1, 2);
    rooster->addWidget(grfSoorten_, 5, 0);
    rooster->addWidget(grfVoortgang_, 5, 1);
    rooster->addWidget(lblVergeten_, 6, 0, 1, 2);
    rooster->addWidget(lblSchatting_, 7, 0, 1, 2);
    // These stretches, 2 to 3, are the ones zetNaastTabel(false) puts back, so the two places have
    // to agree.
    rooster->setRowStretch(4, 2);
    rooster->setRowStretch(5, 3);
    rooster->setColumnStretch(0, 1);
    rooster->setColumnStretch(1, 1);
}

void KindPaneel::toon(const Overzicht& o)
{
    const QString periode = Tijdvakken::naam(o.periode);
    lblKind_->setText(o.speler);
    // The arg() calls bind to the literal alone, so a % in the text before it is never taken for a
    // place to fill. The period gets a capital here because it begins a sentence; the chart titles
    // use it unchanged.
    lblLaatst_->setText(Advies::laatstGespeeld(o.laatstGespeeld) +
                        QStringLiteral(" %1: %2 %3 opgelost, %4 %5 ingevuld.")
                            .arg(periode.left(1).toUpper() + periode.mid(1))
                            .arg(o.sommen)
                            .arg(o.sommen == 1 ? QStringLiteral("som") : QStringLiteral("sommen"))
                            .arg(o.antwoorden)
                            .arg(o.antwoorden == 1 ? QStringLiteral("cijfer") : QStringLiteral("cijfers")));
    const Advies::Zin zin = Advies::hoeHetGaat(o);
    lblZin_->setText(zin.tekst);
    // Set on every call, since the label may still be green from the child shown before.
    zetKleur(lblZin_, zin.toon == Advies::Toon::Goed ? goedKleur : Kleur::marine);
    lblAdvies_->setText(Advies::volgendeStap(o));

    grfSommen_->zetTitel(QStringLiteral("Opgeloste sommen %1, %2").arg(o.sommenIndeling.per, periode));
    QList<Staafgrafiek::Staaf> sommen;
    // A part of the period without sums keeps its place under its label, but shows no "0".
    for (int n : o.sommenPer)
        sommen.append({double(n), n ? QString::number(n) : QString(), false});
    grfSommen_->zet(o.sommenIndeling.labels, {{QStringLiteral("sommen"), Kleur::teal, sommen}});

    grfSoorten_->zetTitel(QStringLiteral("In één keer goed, per soort kolom (%1)").arg(periode));
    QStringList soorten;
    QList<Staafgrafiek::Staaf> per;
    // The first two kinds are shown even without digits, later ones only when the child met them:
    // counts of 10, 0, 0 and 5 give the kinds 0, 1 and 3.
    for (int s = 0; s < Overzicht::soorten; ++s)
        if (s < 2 || o.soort.per.at(s).aantal > 0) {
            soorten.append(Overzicht::soortNaam(s));
            per.append(staaf(o.soort.per.at(s)));
        }
    grfSoorten_->zet(soorten, {{QStringLiteral("in één keer goed"), Kleur::teal, per}}, 100, QStringLiteral(" %"));

    grfVoortgang_->zetTitel(QStringLiteral("In één keer goed %1, %2").arg(o.weekIndeling.per, periode));
    QList<Staafgrafiek::Staaf> zonder, met;
    // Both lists get one bar for every entry, also when there is too little to tell, so that the
    // pairs stay in step with the labels.
    for (const Overzicht::Soorten& w : o.voortgangPer) {
        zonder.append(staaf(w.zonderOnthouden()));
        met.append(staaf(w.metOnthouden()));
    }
    grfVoortgang_->zet(
        o.weekIndeling.labels,
        {{QStringLiteral("zonder onthouden"), zonderKleur, zonder}, {QStringLiteral("met onthouden"), metKleur, met}},
        100, QStringLiteral(" %"));

    // No wrong digits gives an empty text, which hides the label below. One wrong digit has a
    // sentence of its own, as "1 van de 1" would read badly; with 3 of 8 the last form says "bij 3
    // van de 8".
    lblVergeten_->setText(
        o.foutenMetOnthouden == 0 ? QString()
        : o.foutenMetOnthouden == 1
            ? QStringLiteral("Onthouden vergeten: het ene foute cijfer in een kolom met onthouden was %1.")
                  .arg(o.vergeten ? QStringLiteral("één te veel of één te weinig")
                                  : QStringLiteral("niet één te veel of één te weinig"))
            : QStringLiteral("Onthouden vergeten: bij %1 van de %2 foute cijfers in kolommen met onthouden was het "
                             "cijfer één te veel of één te weinig.")
                  .arg(o.vergeten)
                  .arg(o.foutenMetOnthouden));
    lblSchatting_->setText(o.schatting.tekst());
    // An empty line keeps no room from the charts.
    lblVergeten_->setVisible(!lblVergeten_->text().isEmpty());
    lblSchatting_->setVisible(!lblSchatting_->text().isEmpty());
}

void KindPaneel::zetNaastTabel(bool naast)
{
    // The hidden state of this chart is the only memory of the arrangement, so nothing else may
    // hide or show it. isHidden() tells what was asked of the chart itself; isVisible() would also
    // be false while the whole panel is not on screen.
    if (naast == grfSoorten_->isHidden())
        return;
    grfSoorten_->setVisible(!naast);
    // The days' counts read well in less height than the week's pairs with their two-line texts.
    grfSommen_->setMinimumHeight(naast ? 100 : 0);
    rooster_->setRowStretch(4, naast ? 1 : 2);
    rooster_->setRowStretch(5, naast ? 2 : 3);
    // The chart is taken out and put back because its cell and span change. Beside the table it
    // also covers column 0 of this row, where the hidden chart of the kinds takes no room.
    rooster_->removeWidget(grfVoortgang_);
    if (naast)
        rooster_->addWidget(grfVoortgang_, 5, 0, 1, 2);
    else
        rooster_->addWidget(grfVoortgang_, 5, 1);
}

void KindPaneel::toonNiets(const QString& melding)
{
    lblKind_->clear();
    lblLaatst_->clear();
    lblZin_->setText(melding);
    zetKleur(lblZin_, Kleur::marine);
    lblAdvies_->clear();
    // Hidden as well as cleared, so that they take no height; toon() shows them again when they
    // have a text.
    for (QLabel* l : {lblVergeten_, lblSchatting_}) {
        l->clear();
        l->hide();
    }
    for (Staafgrafiek* g : {grfSommen_, grfSoorten_, grfVoortgang_})
        g->zetLeeg(QString());
}
