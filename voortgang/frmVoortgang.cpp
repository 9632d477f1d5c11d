#include "frmVoortgang.h"

#include "CsvExport.h"
#include "Opmaak.h"
#include "Opslag.h"
#include "Staafgrafiek.h"
#include "Tijdvakken.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {
QLabel* label(QWidget* ouder, const char* naam, const QFont& f)
{
    auto* l = new QLabel(ouder);
    l->setObjectName(QLatin1String(naam));
    l->setFont(f);
    l->setWordWrap(true);
    zetKleur(l, Kleur::marine);
    return l;
}

QPushButton* knop(QWidget* ouder, const char* naam, const QString& tekst)
{
    auto* k = new QPushButton(tekst, ouder);
    k->setObjectName(QLatin1String(naam));
    k->setFont(arial(11));
    zetKnopKleur(k, Kleur::geel);
    return k;
}

QString procent(const Overzicht::Telling& t)
{
    return t.aantal ? QStringLiteral("%1 %").arg(t.procent()) : QStringLiteral("–");
}
} // namespace

frmVoortgang::frmVoortgang(const QString& opslag, QDate vandaag, QWidget* parent)
    : QWidget(parent), opslag_(opslag), vandaag_(vandaag)
{
    setObjectName(QStringLiteral("frmVoortgang"));
    setWindowTitle(QStringLiteral("VOORTGANG BIJ REKEN-UIL"));
    zetAchtergrond(this, Kleur::lichtgrijs);
    // Never taller or wider than the screen: drawn at 1.5 on a 1920 x 1080 screen, the whole view
    // would reach below it, buttons and all. The window's frame needs its room too.
    QSize grootte(1100, 760);
    if (const QScreen* scherm = screen())
        grootte = grootte.boundedTo(scherm->availableSize() - QSize(16, 48));
    resize(grootte);

    auto* rooster = new QGridLayout(this);
    auto* kop = label(this, "lblKop", arial(18));
    kop->setText(QStringLiteral("Hoe gaat het rekenen?"));
    rooster->addWidget(kop, 0, 0, 1, 3);
    auto* kinderen = label(this, "lblKinderen", arial(11));
    kinderen->setText(QStringLiteral("&Kinderen"));
    lstKinderen_ = new QListWidget(this);
    lstKinderen_->setObjectName(QStringLiteral("lstKinderen"));
    lstKinderen_->setFont(arial(12));
    lstKinderen_->setFixedWidth(220);
    kinderen->setBuddy(lstKinderen_);
    rooster->addWidget(kinderen, 1, 0);
    rooster->addWidget(lstKinderen_, 2, 0, 4, 1);

    lblKind_ = label(this, "lblKind", arial(14));
    rooster->addWidget(lblKind_, 1, 1, 1, 2);
    grfSommen_ = new Staafgrafiek(QStringLiteral("Opgeloste sommen per dag (laatste 30 dagen)"), this);
    grfSommen_->setObjectName(QStringLiteral("grfSommen"));
    grfSoorten_ = new Staafgrafiek(QStringLiteral("Eerste antwoord goed, per soort kolom"), this);
    grfSoorten_->setObjectName(QStringLiteral("grfSoorten"));
    grfTijd_ = new Staafgrafiek(QStringLiteral("Mediaan antwoordtijd per week, in seconden"), this);
    grfTijd_->setObjectName(QStringLiteral("grfTijd"));
    grfTijd_->staafKleur = Kleur::marine;
    rooster->addWidget(grfSommen_, 2, 1, 1, 2);
    rooster->addWidget(grfSoorten_, 3, 1);
    rooster->addWidget(grfTijd_, 3, 2);
    lblVergeten_ = label(this, "lblVergeten", arial(11, false));
    lblZin_ = label(this, "lblZin", arial(13));
    zetKleur(lblZin_, Kleur::donkerrood);
    rooster->addWidget(lblVergeten_, 4, 1, 1, 2);
    rooster->addWidget(lblZin_, 5, 1, 1, 2);

    auto* knoppen = new QHBoxLayout;
    cmdCsv_ = knop(this, "cmdCsv", QStringLiteral("Opslaan als CSV"));
    cmdWissen_ = knop(this, "cmdWissen", QStringLiteral("Gegevens van dit kind wissen"));
    auto* sluiten = knop(this, "cmdSluiten", QStringLiteral("Sluiten"));
    knoppen->addWidget(cmdCsv_);
    knoppen->addWidget(cmdWissen_);
    knoppen->addStretch();
    knoppen->addWidget(sluiten);
    rooster->addLayout(knoppen, 6, 0, 1, 3);
    rooster->setColumnStretch(1, 1);
    rooster->setColumnStretch(2, 1);
    rooster->setRowStretch(2, 1);
    rooster->setRowStretch(3, 1);

    bevestig = [this](const QString& vraag) {
        return QMessageBox::question(this, QStringLiteral("Reken-uil"), vraag) == QMessageBox::Yes;
    };
    kiesBestand = [this](const QString& voorstel) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Opslaan als CSV"), voorstel,
                                            QStringLiteral("CSV-bestanden (*.csv)"));
    };
    connect(lstKinderen_, &QListWidget::currentTextChanged, this, &frmVoortgang::kies);
    connect(cmdCsv_, &QPushButton::clicked, this, &frmVoortgang::cmdCsv_Click);
    connect(cmdWissen_, &QPushButton::clicked, this, &frmVoortgang::cmdWissen_Click);
    connect(sluiten, &QPushButton::clicked, this, &QWidget::close);
    laadNamen();
    zetSluitKnop(this, sluiten);
    lstKinderen_->setFocus();
}

QString frmVoortgang::gekozen() const
{
    return lstKinderen_->currentItem() ? lstKinderen_->currentItem()->text() : QString();
}

void frmVoortgang::laadNamen()
{
    lstKinderen_->clear();
    Opslag opslag(opslag_);
    Opslag::Staat staat = opslag.open(Opslag::Modus::Lezen);
    bool gelezen = true;
    if (staat == Opslag::Staat::Ok)
        lstKinderen_->addItems(Overzicht::spelers(opslag, &gelezen));
    if (!gelezen)
        staat = Opslag::Staat::Beschadigd;
    if (lstKinderen_->count() > 0) {
        lstKinderen_->setCurrentRow(0);
        return;
    }
    kies(QString());
    lblZin_->setText(staat == Opslag::Staat::Ok || staat == Opslag::Staat::Geen
                         ? QStringLiteral("Er is nog niets gespeeld.")
                         : QStringLiteral("De voortgang kan niet gelezen worden: ") +
                               (gelezen ? opslag.melding() : opslag.pad() + QStringLiteral(" is beschadigd")));
}

void frmVoortgang::kies(const QString& speler)
{
    overzicht_ = Overzicht();
    if (!speler.isEmpty()) {
        Opslag opslag(opslag_);
        if (opslag.open(Opslag::Modus::Lezen) == Opslag::Staat::Ok)
            overzicht_ = Overzicht::lees(opslag, speler, vandaag_);
    }
    lblKind_->setText(speler);
    cmdCsv_->setEnabled(!speler.isEmpty());
    cmdWissen_->setEnabled(!speler.isEmpty());
    toon();
    if (!overzicht_.gelezen)
        lblZin_->setText(QStringLiteral("De voortgang kan niet gelezen worden: ") + opslag_ +
                         QStringLiteral(" is beschadigd"));
}

void frmVoortgang::toon()
{
    const Overzicht& o = overzicht_;
    QList<Staafgrafiek::Staaf> dagen;
    for (int i = 0; i < o.sommenPerDag.size(); ++i) {
        const QDate d = vandaag_.addDays(i + 1 - o.sommenPerDag.size());
        const int n = o.sommenPerDag.at(i);
        dagen.append({d.toString(QStringLiteral("d/M")), double(n), n ? QString::number(n) : QString()});
    }
    grfSommen_->zet(dagen);

    QList<Staafgrafiek::Staaf> soorten{
        {QStringLiteral("zonder onth."), double(o.zonderOnthouden.procent()), procent(o.zonderOnthouden)},
        {QStringLiteral("met onth."), double(o.metOnthouden.procent()), procent(o.metOnthouden)}};
    static const char* const kolommen[] = {"eenheden", "tientallen", "honderdt.", "duizendt.", "tienduizendt."};
    for (int k = 0; k < o.perKolom.size(); ++k)
        if (o.perKolom.at(k).aantal > 0)
            soorten.append({QLatin1String(kolommen[k]), double(o.perKolom.at(k).procent()), procent(o.perKolom.at(k))});
    grfSoorten_->zet(soorten, 100);

    QList<Staafgrafiek::Staaf> weken;
    for (int i = 0; i < o.mediaanMsPerWeek.size(); ++i) {
        const QDate maandag = Tijdvakken::maandag(vandaag_).addDays(7 * (i + 1 - o.mediaanMsPerWeek.size()));
        const double s = o.mediaanMsPerWeek.at(i) / 1000.0;
        weken.append({QStringLiteral("wk %1").arg(maandag.weekNumber()), std::max(0.0, s),
                      s >= 0 ? QString::number(s, 'f', 1) : QString()});
    }
    grfTijd_->zet(weken);

    lblVergeten_->setText(
        o.foutenMetOnthouden == 0
            ? QStringLiteral("Onthouden vergeten: nog geen foute cijfers in kolommen met onthouden.")
            : QStringLiteral("Onthouden vergeten: %1 van de %2 foute cijfers in kolommen met onthouden waren één "
                             "meer of één minder dan het juiste cijfer.")
                  .arg(o.vergeten)
                  .arg(o.foutenMetOnthouden));
    lblZin_->setText(o.zin());
}

void frmVoortgang::cmdCsv_Click()
{
    const QString speler = gekozen();
    const QString bestand =
        kiesBestand(QDir::home().filePath(QStringLiteral("voortgang-%1.csv").arg(speler.toLower())));
    if (bestand.isEmpty())
        return;
    const CsvExport::Uitkomst u = CsvExport::exporteer(opslag_, bestand, speler);
    lblZin_->setText(u.gelukt ? QStringLiteral("%1 antwoorden bewaard in %2.").arg(u.antwoorden).arg(bestand)
                              : QStringLiteral("Niet bewaard: ") + u.melding);
}

void frmVoortgang::cmdWissen_Click()
{
    const QString speler = gekozen();
    if (speler.isEmpty() ||
        !bevestig(QStringLiteral("Alle antwoorden en sommen van %1 wissen? Dat kan niet ongedaan gemaakt worden.")
                      .arg(speler)))
        return;
    Opslag opslag(opslag_);
    const bool gewist = opslag.open(Opslag::Modus::Schrijven) == Opslag::Staat::Ok && Overzicht::wis(opslag, speler);
    laadNamen();
    if (!gewist)
        lblZin_->setText(QStringLiteral("Niet gewist: ") + opslag.melding());
}
