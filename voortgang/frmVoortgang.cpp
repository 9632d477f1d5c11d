/*
 * Builds the progress window, picks its source and shows one child's figures at a time. The
 * constructor makes the widgets, connects the signals, tries the class database and then loads
 * either the class table or the local list of names. Selecting a row there calls kies, which reads
 * overzicht_ and has toon draw it. A non-empty klasVerbinding_ is the switch between class and
 * local source in the loading, choosing and saving. The label lblZin_ is shared by the closing
 * sentence and the error lines, and toon overwrites it, so a message has to be set after the last
 * call that ends in toon.
 */
#include "frmVoortgang.h"

#include "CsvExport.h"
#include "KlasInstelling.h"
#include "KlasSchema.h"
#include "Opmaak.h"
#include "Opslag.h"
#include "Staafgrafiek.h"
#include "Tijdvakken.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include <atomic>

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

// A kind without answers gets a dash, so that it can't be mistaken for 0 %, which means that
// answers were given and none was right.
QString procent(const Overzicht::Telling& t)
{
    return t.aantal ? QStringLiteral("%1 %").arg(t.procent()) : QStringLiteral("–");
}

// A line of the class list, sorted by the figure behind its text; a child without answers of a kind
// comes below every share.
class KindRegel : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The share columns compare the number laadKlas stores under Qt::UserRole, because as text
    // "100 %" would sort before "20 %". Column 0 holds no such number and compares the name
    // itself; an item outside a tree is compared that way too.
    bool operator<(const QTreeWidgetItem& ander) const override
    {
        const int k = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (k == 0)
            return text(0) < ander.text(0);
        return data(k, Qt::UserRole).toInt() < ander.data(k, Qt::UserRole).toInt();
    }
};
} // namespace

frmVoortgang::frmVoortgang(const QString& opslag, QDate vandaag, QWidget* parent, std::optional<QString> klas)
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
    lblKinderen_ = kinderen;
    kinderen->setText(QStringLiteral("&Kinderen"));
    lstKinderen_ = new QListWidget(this);
    lstKinderen_->setObjectName(QStringLiteral("lstKinderen"));
    lstKinderen_->setFont(arial(12));
    lstKinderen_->setFixedWidth(220);
    kinderen->setBuddy(lstKinderen_);
    rooster->addWidget(kinderen, 1, 0);
    rooster->addWidget(lstKinderen_, 2, 0, 4, 1);
    // Takes the same grid cells as lstKinderen_, so just one of the two may be visible. The table
    // starts hidden and laadKlas swaps them.
    tblKlas_ = new QTreeWidget(this);
    tblKlas_->setObjectName(QStringLiteral("tblKlas"));
    tblKlas_->setFont(arial(11));
    tblKlas_->setRootIsDecorated(false);
    tblKlas_->setHeaderLabels({QStringLiteral("Kind"), QStringLiteral("zonder onth."), QStringLiteral("met onth.")});
    tblKlas_->setToolTip(
        QStringLiteral("Eerste antwoord goed, zonder en met onthouden; klik op een kop om te sorteren"));
    tblKlas_->setFixedWidth(340);
    tblKlas_->hide();
    rooster->addWidget(tblKlas_, 2, 0, 4, 1);
    lblBron_ = label(this, "lblBron", arial(11, false));
    lblBron_->hide();
    rooster->addWidget(lblBron_, 7, 0, 1, 3);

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

    // Both questions go through replaceable members, so the click handlers can run without a
    // dialog. These are the defaults, and a caller can put its own function in place once the
    // window exists.
    bevestig = [this](const QString& vraag) {
        return QMessageBox::question(this, QStringLiteral("Reken-uil"), vraag) == QMessageBox::Yes;
    };
    kiesBestand = [this](const QString& voorstel) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Opslaan als CSV"), voorstel,
                                            QStringLiteral("CSV-bestanden (*.csv)"));
    };
    // The connections have to exist before the loading below: laadKlas and laadNamen select the
    // first row and count on these signals to reach kies. Connected later, the window would open
    // with a child selected and no figures.
    connect(lstKinderen_, &QListWidget::currentTextChanged, this, &frmVoortgang::kies);
    connect(tblKlas_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* regel) { kies(regel ? regel->text(0) : QString()); });
    connect(cmdCsv_, &QPushButton::clicked, this, &frmVoortgang::cmdCsv_Click);
    connect(cmdWissen_, &QPushButton::clicked, this, &frmVoortgang::cmdWissen_Click);
    connect(sluiten, &QPushButton::clicked, this, &QWidget::close);
    // Without a value the settings decide; an empty string is a value too and means no class
    // database, so the settings are then not read at all.
    if (!klas) {
        const KlasInstelling instelling = KlasInstelling::lees();
        klas = instelling.verbinding;
        if (!instelling.melding.isEmpty()) {
            lblBron_->setText(instelling.melding);
            lblBron_->show();
        }
    }
    // verbindKlas decides what vanKlas() answers, so it must come before the choice of loader.
    // When connecting fails, vanKlas() stays false and the local names are loaded instead.
    if (!klas->isEmpty())
        verbindKlas(*klas);
    if (vanKlas())
        laadKlas();
    else
        laadNamen();
    zetSluitKnop(this, sluiten);
    if (vanKlas())
        tblKlas_->setFocus();
    else
        lstKinderen_->setFocus();
}

frmVoortgang::~frmVoortgang()
{
    if (vanKlas())
        KlasSchema::sluit(klasVerbinding_);
}

// Looks the connection up by name for each use, as only the name is kept in the window. The false
// keeps Qt from trying to open a closed connection during the lookup.
QSqlDatabase frmVoortgang::bron() const
{
    return QSqlDatabase::database(klasVerbinding_, false);
}

// Leaves klasVerbinding_ empty unless the connection succeeded, which is what makes the rest of
// the window fall back on the local store. Either way lblBron_ tells the user which record is on
// view.
void frmVoortgang::verbindKlas(const QString& verbinding)
{
    // Qt keeps connections by name for the whole program, and adding one under a name in use
    // replaces the old one. The counter gives each window its own name, so closing one leaves
    // another's connection alone.
    static std::atomic<int> teller{0};
    const QString naam = QStringLiteral("klasoverzicht-%1").arg(++teller);
    QString fout;
    lblBron_->show();
    if (KlasSchema::verbind(naam, verbinding, &fout, 3)) {
        klasVerbinding_ = naam;
        lblBron_->setText(QStringLiteral("Uit de klasdatabase: alle computers van de klas."));
        return;
    }
    KlasSchema::sluit(naam);
    lblBron_->setText(QStringLiteral("De klasdatabase is niet bereikbaar (%1). Hier staat de voortgang van deze "
                                     "computer.")
                          .arg(fout));
}

void frmVoortgang::laadKlas()
{
    lstKinderen_->hide();
    tblKlas_->show();
    lblKinderen_->setText(QStringLiteral("&Klas"));
    lblKinderen_->setBuddy(tblKlas_);
    cmdWissen_->hide(); // the class database is the school's, not this view's to change
    // Tells an empty class from a failed read, as both can give an empty list. It picks the
    // message at the end and keeps the CSV button off after a failure.
    bool gelezen = true;
    const QList<Overzicht::Kind> kinderen = Overzicht::klas(bron(), &gelezen);
    // Sorting stays off while the rows are filled: a sorted tree could move a row as soon as a
    // text is set, before its other columns are in.
    tblKlas_->setSortingEnabled(false);
    tblKlas_->clear();
    for (const Overzicht::Kind& k : kinderen) {
        auto* regel = new KindRegel(tblKlas_);
        regel->setText(0, k.speler);
        int kolom = 1;
        for (const Overzicht::Telling* t : {&k.zonderOnthouden, &k.metOnthouden}) {
            regel->setText(kolom, procent(*t));
            // The sort key matching the text of procent: a child with 0 % gets 0, one without
            // answers -1, and so comes below it in ascending order.
            regel->setData(kolom, Qt::UserRole, t->aantal ? t->procent() : -1);
            regel->setTextAlignment(kolom, Qt::AlignRight);
            ++kolom;
        }
    }
    tblKlas_->setSortingEnabled(true);
    tblKlas_->sortByColumn(0, Qt::AscendingOrder);
    for (int k = 0; k < tblKlas_->columnCount(); ++k)
        tblKlas_->resizeColumnToContents(k);
    cmdCsv_->setEnabled(gelezen && !kinderen.isEmpty());
    if (!kinderen.isEmpty()) {
        // Comes after the sort, so that item 0 is the first name in the shown order. The selection
        // signal then calls kies.
        tblKlas_->setCurrentItem(tblKlas_->topLevelItem(0));
        return;
    }
    // With no row to select no signal brings kies, so it is called here to clear the figures. The
    // message follows it because toon, called from kies, writes the same label.
    kies(QString());
    lblZin_->setText(gelezen ? QStringLiteral("Er is in deze klas nog niets gespeeld.")
                             : QStringLiteral("De klasdatabase kan niet gelezen worden."));
}

QString frmVoortgang::gekozen() const
{
    if (vanKlas())
        return tblKlas_->currentItem() ? tblKlas_->currentItem()->text(0) : QString();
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
    // The file opened but the names could not be read, so opening left no message to show. The
    // flag gelezen therefore also picks the text below: the store's own message when opening
    // failed, a line about damage when reading did.
    if (!gelezen)
        staat = Opslag::Staat::Beschadigd;
    // Names that were found are shown even when gelezen is false; an error line appears here only
    // when the list is empty.
    if (lstKinderen_->count() > 0) {
        lstKinderen_->setCurrentRow(0);
        return;
    }
    // Clears the figures first, since kies ends up writing lblZin_ as well. A store that does not
    // exist yet (Geen) is reported as nothing played, not as an error.
    kies(QString());
    lblZin_->setText(staat == Opslag::Staat::Ok || staat == Opslag::Staat::Geen
                         ? QStringLiteral("Er is nog niets gespeeld.")
                         : QStringLiteral("De voortgang kan niet gelezen worden: ") +
                               (gelezen ? opslag.melding() : opslag.pad() + QStringLiteral(" is beschadigd")));
}

// Replaces the whole overview, starting from an empty one, so that no figures of the previous
// child remain when the name is empty or the store does not open. The local store is opened for
// reading on each call and goes out of scope before anything is drawn.
void frmVoortgang::kies(const QString& speler)
{
    overzicht_ = Overzicht();
    if (!speler.isEmpty() && vanKlas()) {
        overzicht_ = Overzicht::lees(bron(), speler, vandaag_);
    } else if (!speler.isEmpty()) {
        Opslag opslag(opslag_);
        if (opslag.open(Opslag::Modus::Lezen) == Opslag::Staat::Ok)
            overzicht_ = Overzicht::lees(opslag, speler, vandaag_);
    }
    lblKind_->setText(speler);
    // In the class view the CSV button saves the whole class whoever is selected, so laadKlas sets
    // it and a change of child must leave it alone.
    if (!vanKlas())
        cmdCsv_->setEnabled(!speler.isEmpty());
    cmdWissen_->setEnabled(!speler.isEmpty());
    toon();
    if (!overzicht_.gelezen)
        lblZin_->setText(vanKlas() ? QStringLiteral("De klasdatabase kan niet gelezen worden.")
                                   : QStringLiteral("De voortgang kan niet gelezen worden: ") + opslag_ +
                                         QStringLiteral(" is beschadigd"));
}

void frmVoortgang::toon()
{
    const Overzicht& o = overzicht_;
    QList<Staafgrafiek::Staaf> dagen;
    for (int i = 0; i < o.sommenPerDag.size(); ++i) {
        // The last entry is today. With 30 entries, index 0 gives -29 days and index 29 gives 0;
        // the weeks below count back the same way in steps of 7 from this week's Monday.
        const QDate d = vandaag_.addDays(i + 1 - o.sommenPerDag.size());
        const int n = o.sommenPerDag.at(i);
        dagen.append({d.toString(QStringLiteral("d/M")), double(n), n ? QString::number(n) : QString()});
    }
    grfSommen_->zet(dagen);

    QList<Staafgrafiek::Staaf> soorten{
        {QStringLiteral("zonder onth."), double(o.zonderOnthouden.procent()), procent(o.zonderOnthouden)},
        {QStringLiteral("met onth."), double(o.metOnthouden.procent()), procent(o.metOnthouden)}};
    static const char* const kolommen[] = {"eenheden", "tientallen", "honderdt.", "duizendt.", "tienduizendt."};
    // The index in perKolom is the place of the column, so it has to pick the name even when
    // earlier columns without answers were skipped.
    for (int k = 0; k < o.perKolom.size(); ++k)
        if (o.perKolom.at(k).aantal > 0)
            soorten.append({QLatin1String(kolommen[k]), double(o.perKolom.at(k).procent()), procent(o.perKolom.at(k))});
    grfSoorten_->zet(soorten, 100);

    QList<Staafgrafiek::Staaf> weken;
    for (int i = 0; i < o.mediaanMsPerWeek.size(); ++i) {
        const QDate maandag = Tijdvakken::maandag(vandaag_).addDays(7 * (i + 1 - o.mediaanMsPerWeek.size()));
        // A week without answers has median -1 and becomes -0.001 s: the bar is held at 0 and gets
        // no text. A median of 3500 ms is shown as 3.5.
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
    // The class view saves the answers of the whole class, the local one those of the chosen child
    // only. An empty file name means cancelled and leaves the label as it was.
    if (vanKlas()) {
        const QString bestand = kiesBestand(QDir::home().filePath(QStringLiteral("voortgang-klas.csv")));
        if (bestand.isEmpty())
            return;
        const CsvExport::Uitkomst u = CsvExport::exporteerKlas(bron(), bestand);
        lblZin_->setText(u.gelukt
                             ? QStringLiteral("%1 antwoorden van de klas bewaard in %2.").arg(u.antwoorden).arg(bestand)
                             : QStringLiteral("Niet bewaard: ") + u.melding);
        return;
    }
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
    // The wipe runs only if the store opened for writing. The names are reloaded after success and
    // failure alike, and the error line comes last because reloading rewrites lblZin_.
    const bool gewist = opslag.open(Opslag::Modus::Schrijven) == Opslag::Staat::Ok && Overzicht::wis(opslag, speler);
    laadNamen();
    if (!gewist)
        lblZin_->setText(QStringLiteral("Niet gewist: ") + opslag.melding());
}
