/*
 * Shows the learning record per child and period, and starts the CSV export, the PDF page and the
 * wipe. Requests go to a `Bron` and answers return as signals: `vraagKinderen` leads to
 * `toonKinderen`, which calls `kies`, whose request for one child ends in `toonKind`. `bron_`
 * points at this computer's record until `klasAntwoordt` gets a readable class list, and then at
 * the class source. The choice can change while an answer is on its way, so answers that no longer
 * match it are dropped. `bouw` has to run before `begin`, which uses the widgets it makes.
 */
#include "frmVoortgang.h"

#include "Advies.h"
#include "Etiket.h"
#include "KindPaneel.h"
#include "KlasTabel.h"
#include "Opmaak.h"
#include "Opslag.h"
#include "Rapport.h"
#include "Wisser.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>

namespace {
// `ouder` owns the button and deletes it. The object name is what `findChild` and style sheets can
// look it up by.
QPushButton* knop(QWidget* ouder, const char* naam, const QString& tekst)
{
    auto* k = new QPushButton(tekst, ouder);
    k->setObjectName(QLatin1String(naam));
    k->setFont(arial(11));
    zetKnopKleur(k, Kleur::geel);
    return k;
}
} // namespace

// `bouw` comes first because it creates `lblBron_`. A message from the settings stays in that
// label unless a class source is started, as `begin` then writes its own line there.
frmVoortgang::frmVoortgang(const QString& opslag, QDate vandaag, QWidget* parent, const KlasInstelling& klas)
    : QWidget(parent), opslag_(opslag), vandaag_(vandaag), eigen_(Bron::eigen(opslag)), bron_(eigen_.get())
{
    bouw();
    if (!klas.melding.isEmpty()) {
        lblBron_->setText(klas.melding);
        lblBron_->show();
    }
    begin(klas.aan() ? Bron::klas(klas.verbinding) : nullptr);
}

// `klas` may be null: `begin` then stays with this computer's record.
frmVoortgang::frmVoortgang(const QString& opslag, QDate vandaag, std::unique_ptr<Bron> klas, QWidget* parent)
    : QWidget(parent), opslag_(opslag), vandaag_(vandaag), eigen_(Bron::eigen(opslag)), bron_(eigen_.get())
{
    bouw();
    begin(std::move(klas));
}

void frmVoortgang::bouw()
{
    setObjectName(QStringLiteral("frmVoortgang"));
    setWindowTitle(QStringLiteral("VOORTGANG BIJ REKEN-UIL"));
    zetAchtergrond(this, Kleur::lichtgrijs);
    // Never taller or wider than the screen: drawn at 1.5 on a 1920 x 1080 screen, the whole view
    // would reach below it, buttons and all. The window's frame needs its room too.
    QSize grootte(1240, 800);
    // At that scale the screen measures 1280 x 720 units, so at most 1264 x 672 is left: the width
    // stays 1240 and the height drops to 672 or less.
    if (const QScreen* scherm = screen())
        grootte = grootte.boundedTo(scherm->availableSize() - QSize(16, 48));
    resize(grootte);

    auto* rooster = new QGridLayout(this);
    auto* kop = etiket(this, "lblKop", arial(18));
    kop->setText(QStringLiteral("Hoe gaat het rekenen?"));
    auto* periodeLabel = etiket(this, "lblPeriode", arial(11));
    periodeLabel->setText(QStringLiteral("&Periode:"));
    periodeLabel->setWordWrap(false);
    cboPeriode_ = new QComboBox(this);
    cboPeriode_->setObjectName(QStringLiteral("cboPeriode"));
    cboPeriode_->setFont(arial(11, false));
    // Each item carries its enum value as data, which `periode` reads back.
    for (Tijdvakken::Periode p : Tijdvakken::perioden)
        cboPeriode_->addItem(Tijdvakken::keuze(p), int(p));
    // Done before the signal is connected below, so nothing is asked yet. The enum value serves as
    // an index here, which relies on `Tijdvakken::perioden` being in enum order; `zetPeriode`
    // searches by item data and does not need that.
    cboPeriode_->setCurrentIndex(int(Tijdvakken::Periode::DertigDagen));
    periodeLabel->setBuddy(cboPeriode_);
    auto* kopRegel = new QHBoxLayout;
    kopRegel->addWidget(kop, 1);
    kopRegel->addWidget(periodeLabel);
    kopRegel->addWidget(cboPeriode_);
    rooster->addLayout(kopRegel, 0, 0);

    auto* splitser = splitser_ = new QSplitter(this);
    auto* links = new QWidget(splitser);
    auto* linksKolom = new QVBoxLayout(links);
    linksKolom->setContentsMargins(0, 0, 0, 0);
    lblKinderen_ = etiket(links, "lblKinderen", arial(11));
    lblKinderen_->setText(QStringLiteral("&Kinderen"));
    lstKinderen_ = new QListWidget(links);
    lstKinderen_->setObjectName(QStringLiteral("lstKinderen"));
    lstKinderen_->setFont(arial(12));
    lblKinderen_->setBuddy(lstKinderen_);
    // The table shares the column with the list. `toonKinderen` shows one and hides the other, and
    // `gekozen` goes by which of them is hidden.
    klasTabel_ = new KlasTabel(links);
    klasTabel_->hide();
    linksKolom->addWidget(lblKinderen_);
    linksKolom->addWidget(lstKinderen_, 1);
    linksKolom->addWidget(klasTabel_, 1);
    paneel_ = new KindPaneel(splitser);
    splitser->addWidget(links);
    splitser->addWidget(paneel_);
    // Extra width goes to the child's panel; the list keeps its own.
    splitser->setStretchFactor(1, 1);
    splitser->setSizes({220, grootte.width() - 220});
    splitser->setChildrenCollapsible(false);
    rooster->addWidget(splitser, 1, 0);
    rooster->setRowStretch(1, 1);

    lblBron_ = etiket(this, "lblBron", arial(11, false));
    lblBron_->hide();
    lblStatus_ = etiket(this, "lblStatus", arial(11, false));
    lblStatus_->hide(); // until there is something to say: the charts have its room
    rooster->addWidget(lblStatus_, 2, 0);
    auto* knoppen = new QHBoxLayout;
    cmdCsv_ = knop(this, "cmdCsv", QStringLiteral("Opslaan als CSV…"));
    cmdWissen_ = knop(this, "cmdWissen", QStringLiteral("Gegevens van dit kind wissen…"));
    cmdAfdrukken_ = knop(this, "cmdAfdrukken", QStringLiteral("Afdrukken…"));
    // Off until `toonKind` has received a child whose record could be read; `kies` switches it off
    // again.
    cmdAfdrukken_->setEnabled(false);
    auto* sluiten = knop(this, "cmdSluiten", QStringLiteral("Sluiten"));
    knoppen->addWidget(cmdAfdrukken_);
    knoppen->addWidget(cmdCsv_);
    knoppen->addWidget(cmdWissen_);
    // Where the figures come from, between the buttons: the charts keep the line it would take.
    knoppen->addSpacing(12);
    knoppen->addWidget(lblBron_, 1);
    knoppen->addStretch();
    knoppen->addWidget(sluiten);
    rooster->addLayout(knoppen, 3, 0);
    setTabOrder(cboPeriode_, lstKinderen_);
    // List and table can follow each other here because only one is shown at a time, and Tab
    // passes over hidden widgets.
    setTabOrder(lstKinderen_, klasTabel_);
    setTabOrder(klasTabel_, cmdAfdrukken_);
    setTabOrder(cmdAfdrukken_, cmdCsv_);
    setTabOrder(cmdCsv_, cmdWissen_);
    setTabOrder(cmdWissen_, sluiten);

    bevestig = [this](const QString& vraag) {
        // Enter and Escape answer "Nee": only a deliberate choice deletes.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Reken-uil"), vraag, QMessageBox::Yes | QMessageBox::No,
                        this);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja, wissen"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Nee"));
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };
    kiesBestand = [this](const QString& voorstel) {
        // The file's kind is chosen with its name: one line per child, or every answer.
        const QString samenvatting = QStringLiteral("Samenvatting, een regel per kind (*.csv)");
        QString soort = samenvatting;
        // `soort` works both ways: it preselects the filter and comes back holding the one chosen.
        // After a cancel the file name is empty, and the caller then ignores `inhoud`.
        CsvKeuze keuze(QFileDialog::getSaveFileName(
            this, QStringLiteral("Opslaan als CSV"), voorstel,
            samenvatting + QStringLiteral(";;Alle antwoorden, een regel per antwoord (*.csv)"), &soort));
        keuze.inhoud = soort == samenvatting ? CsvExport::Inhoud::Samenvatting : CsvExport::Inhoud::Logboek;
        return keuze;
    };
    kiesPdf = [this](const QString& voorstel) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Afdrukken als PDF"), voorstel,
                                            QStringLiteral("PDF-bestanden (*.pdf)"));
    };
    connect(cmdAfdrukken_, &QPushButton::clicked, this, &frmVoortgang::cmdAfdrukken_Click);
    // A new period asks for the list again, and the chosen child's figures follow from that
    // through `toonKinderen`.
    connect(cboPeriode_, &QComboBox::currentIndexChanged, this, [this] { vraagKinderen(); });
    connect(lstKinderen_, &QListWidget::currentTextChanged, this, &frmVoortgang::kies);
    connect(klasTabel_, &KlasTabel::kies, this, &frmVoortgang::kies);
    connect(cmdCsv_, &QPushButton::clicked, this, &frmVoortgang::cmdCsv_Click);
    connect(cmdWissen_, &QPushButton::clicked, this, &frmVoortgang::cmdWissen_Click);
    connect(sluiten, &QPushButton::clicked, this, &QWidget::close);
    zetSluitKnop(this, sluiten);
}

// Puts this computer's record on the screen at once and lets the class source answer in its own
// time. Signals are connected before anything is asked, so an answer given during the request is
// not lost.
void frmVoortgang::begin(std::unique_ptr<Bron> klas)
{
    // Stays true when the class source is dropped later: `cmdWissen_Click` must still say that the
    // class database keeps its copy.
    klasIngesteld_ = klas != nullptr;
    volg(eigen_.get());
    if (klasIngesteld_) {
        klas_ = std::move(klas);
        // For now only the first-answer handler listens to the class source; `volg` is called for
        // it once it has proved readable.
        connect(klas_.get(), &Bron::kinderen, this, &frmVoortgang::klasAntwoordt);
        lblBron_->setText(QStringLiteral("De klasgegevens worden opgehaald…"));
        lblBron_->show();
        klas_->vraagKinderen(periode(), vandaag_);
    }
    vraagKinderen();
    lstKinderen_->setFocus();
}

frmVoortgang::~frmVoortgang() = default;

// The lambdas compare their own source with `bron_` at the time of the answer, so late answers
// from this computer's record are ignored once the view shows the class.
void frmVoortgang::volg(Bron* bron)
{
    connect(bron, &Bron::kinderen, this, [this, bron](const Lezer::Lijst& l) {
        if (bron == bron_)
            toonKinderen(l);
    });
    connect(bron, &Bron::kind, this, [this, bron](const Overzicht& o) {
        if (bron == bron_)
            toonKind(o);
    });
    // Not compared with `bron_`: a save begun before the switch to the class is still reported. A
    // count of children above zero marks a summary; otherwise the sentence speaks of answers only.
    connect(bron, &Bron::bewaard, this, [this](const CsvExport::Uitkomst& u, const QString& bestand) {
        if (!u.gelukt)
            zegStatus(QStringLiteral("Niet bewaard: ") + u.melding);
        else if (u.kinderen > 0)
            zegStatus(QStringLiteral("Een samenvatting van %1 %2 (%3 antwoorden) is bewaard in %4.")
                          .arg(u.kinderen)
                          .arg(u.kinderen == 1 ? QStringLiteral("kind") : QStringLiteral("kinderen"))
                          .arg(u.antwoorden)
                          .arg(bestand));
        else
            zegStatus(QStringLiteral("%1 antwoorden bewaard in %2.").arg(u.antwoorden).arg(bestand));
    });
}

Tijdvakken::Periode frmVoortgang::periode() const
{
    return Tijdvakken::Periode(cboPeriode_->currentData().toInt());
}

// Goes through the combo box, whose signal then asks for the list again. Setting the period
// already chosen asks nothing.
void frmVoortgang::zetPeriode(Tijdvakken::Periode p)
{
    cboPeriode_->setCurrentIndex(cboPeriode_->findData(int(p)));
}

void frmVoortgang::vraagKinderen()
{
    bron_->vraagKinderen(periode(), vandaag_);
}

// Decides on the class source's first answer. If it could not be read, the source is dropped and
// `bron_` keeps pointing at this computer's record; if it could, the view switches over.
void frmVoortgang::klasAntwoordt(const Lezer::Lijst& lijst)
{
    if (bron_ == klas_.get())
        return; // already showing the class; later answers go the usual way
    if (!lijst.gelezen) {
        // The source may still be in the middle of emitting this signal, so it is deleted later
        // from the event loop. `release` gives up ownership first, otherwise the pointer would
        // delete it too.
        klas_.release()->deleteLater();
        const EigenLezer::Wachtrij w = EigenLezer(opslag_).wachtrij();
        QString tekst = lijst.melding + QLatin1Char(' ');
        // Without a valid time of last sending, the sentence about answers already in the database
        // is left out.
        if (w.laatstVerstuurd.isValid())
            tekst += QStringLiteral("De antwoorden tot %1 om %2 staan er al in. ")
                         .arg(Tijdvakken::datum(w.laatstVerstuurd.date()),
                              w.laatstVerstuurd.toString(QStringLiteral("HH:mm")));
        tekst += w.wachtend == 1 ? QStringLiteral("Er wacht 1 antwoord op deze computer")
                                 : QStringLiteral("Er wachten %1 antwoorden op deze computer").arg(w.wachtend);
        lblBron_->setText(tekst + QStringLiteral("; hier staat de voortgang van deze computer."));
        return;
    }
    lblBron_->setText(QStringLiteral("Uit de klasdatabase: alle computers van de klas."));
    bron_ = klas_.get();
    // These connections serve later answers; the list at hand is passed on directly below. `bron_`
    // is set first because both `volg` and `kies` work with it.
    volg(bron_);
    // Read before `toonKinderen`, which hides the list and so takes the focus from it.
    const bool focusOpLijst = lstKinderen_->hasFocus();
    toonKinderen(lijst);
    if (focusOpLijst)
        klasTabel_->tabel()->setFocus();
    // The period may have been changed while the class was being fetched. `toonKinderen` has then
    // dropped this list, so the class is asked again for the period now chosen.
    if (lijst.periode != periode())
        vraagKinderen();
}

void frmVoortgang::toonKinderen(const Lezer::Lijst& lijst)
{
    // An answer for an earlier period.
    if (lijst.periode != periode())
        return;
    lstKinderen_->setVisible(!lijst.metCijfers);
    klasTabel_->setVisible(lijst.metCijfers);
    paneel_->zetNaastTabel(lijst.metCijfers);
    lblKinderen_->setVisible(!lijst.metCijfers);
    cmdWissen_->setVisible(!lijst.metCijfers); // the class database is the school's, not this view's to change
    if (lijst.metCijfers) {
        // Kept in a member, so that `toonKind` can go on showing the class's line while children
        // are chosen in the table.
        klasBuiten_ = lijst.buiten.zin(true);
        zegBuiten(klasBuiten_);
        klasTabel_->vul(lijst);
        // The class's table as wide as all its columns, as long as the child's panel keeps room for
        // its week chart with the share and count over every bar.
        const int links = std::min(klasTabel_->nodigeBreedte(), splitser_->width() - KindPaneel::smalsteNaastTabel);
        // Say the splitter is 1200 wide, the table wants 700 and the panel needs 600: the table
        // gets 600 and the panel the other 600.
        splitser_->setSizes({links, splitser_->width() - links});
        // The class export needs a list with children in it but no chosen child, so this is
        // settled here; `kies` leaves the button alone while the table is shown.
        cmdCsv_->setEnabled(lijst.gelezen && !lijst.kinderen.isEmpty());
    } else {
        const QString was = gekozen();
        // Clearing and filling the list would otherwise fire `currentTextChanged` and send a
        // request through `kies` along the way. The name is taken before the clearing, which loses
        // it.
        const QSignalBlocker stil(lstKinderen_);
        lstKinderen_->clear();
        for (const Overzicht::Kind& k : lijst.kinderen) {
            // Giving the list as parent appends the item and hands over ownership.
            auto* regel = new QListWidgetItem(k.speler, lstKinderen_);
            regel->setToolTip(Advies::laatstGespeeld(k.laatstGespeeld));
        }
        const QList<QListWidgetItem*> terug = lstKinderen_->findItems(was, Qt::MatchExactly);
        // A child no longer in the list, for example after a wipe, gives way to the first one. On
        // an empty list `item(0)` is null and nothing is chosen.
        lstKinderen_->setCurrentItem(terug.isEmpty() ? lstKinderen_->item(0) : terug.first());
    }
    if (lijst.kinderen.isEmpty() || !lijst.gelezen) {
        // Comes before the message, because `kies` with an empty name blanks the panel itself.
        kies(QString());
        paneel_->toonNiets(!lijst.gelezen     ? lijst.melding
                           : lijst.metCijfers ? QStringLiteral("Er is in deze klas nog niets gespeeld.")
                                              : QStringLiteral("Er is nog niets gespeeld."));
        return;
    }
    // Called directly since the list's signals were blocked, and because a new period needs new
    // figures even when the same child stays chosen.
    kies(gekozen());
}

// An empty sentence hides the line and gives its room back to the charts.
void frmVoortgang::zegStatus(const QString& zin)
{
    lblStatus_->setText(zin);
    lblStatus_->setVisible(!zin.isEmpty());
}

// `buiten_` is how the status line recognises its own earlier sentence: that one may be replaced,
// while a report such as "Niet bewaard" stays.
void frmVoortgang::zegBuiten(const QString& zin)
{
    // What the record left out takes the status line unless something saved was said there since.
    if (lblStatus_->text().isEmpty() || lblStatus_->text() == buiten_)
        zegStatus(zin);
    buiten_ = zin;
}

QString frmVoortgang::gekozen() const
{
    // `isHidden` looks at the table's own flag. `isVisible` would also be false while the window
    // has not been shown yet, as during construction.
    if (!klasTabel_->isHidden())
        return klasTabel_->gekozen();
    return lstKinderen_->currentItem() ? lstKinderen_->currentItem()->text() : QString();
}

void frmVoortgang::kies(const QString& speler)
{
    // The old figures go before the new ones are asked for: the previous child's page cannot be
    // printed meanwhile, and an answer that arrives during the request is not erased afterwards.
    overzicht_ = Overzicht();
    cmdAfdrukken_->setEnabled(false);
    cmdWissen_->setEnabled(!speler.isEmpty());
    if (klasTabel_->isHidden())
        cmdCsv_->setEnabled(!speler.isEmpty());
    if (speler.isEmpty()) {
        paneel_->toonNiets(QString());
        return;
    }
    // The class's figures may take a while, so the panel says whose are coming instead of keeping
    // the previous child's.
    if (bron_->vanKlas())
        paneel_->toonNiets(QStringLiteral("De klasgegevens van %1 worden opgehaald…").arg(speler));
    bron_->vraagKind(speler, periode(), vandaag_);
}

void frmVoortgang::toonKind(const Overzicht& o)
{
    if (o.speler != gekozen() || o.periode != periode())
        return; // an answer to an earlier question
    overzicht_ = o;
    cmdAfdrukken_->setEnabled(o.gelezen);
    // Beside the table the class's own line stays; otherwise the line belongs to the chosen child.
    zegBuiten(klasTabel_->isHidden() ? o.buiten.zin(o.vanKlas) : klasBuiten_);
    if (o.gelezen)
        paneel_->toon(o);
    else
        paneel_->toonNiets(bron_->vanKlas() ? QStringLiteral("De klasdatabase kan niet gelezen worden.")
                                            : QStringLiteral("De voortgang kan niet gelezen worden: ") + opslag_ +
                                                  QStringLiteral(" is beschadigd"));
}

void frmVoortgang::cmdCsv_Click()
{
    // The class's answers whole, or one child's here; the summary holds every child.
    const QString speler = gekozen();
    const QString voorstel = bron_->vanKlas() ? QStringLiteral("voortgang-klas.csv")
                                              : QStringLiteral("voortgang-%1.csv").arg(speler.toLower());
    const CsvKeuze keuze = kiesBestand(QDir::home().filePath(voorstel));
    // An empty name means the dialog was cancelled. The outcome arrives through the `bewaard`
    // signal, handled in `volg`.
    if (!keuze.bestand.isEmpty())
        bron_->vraagBewaren(keuze.bestand, speler, keuze.inhoud, Tijdvakken::bereik(periode(), vandaag_));
}

void frmVoortgang::cmdWissen_Click()
{
    // Fixed before the dialogs open: should an answer arriving meanwhile move the selection, the
    // child named in the question is still the one wiped.
    const QString speler = gekozen();
    QString vraag = QStringLiteral("Alle antwoorden en sommen van %1 op deze computer wissen? Dat kan niet ongedaan "
                                   "gemaakt worden.")
                        .arg(speler);
    if (klasIngesteld_)
        vraag += QStringLiteral("\n\nDe klasdatabase houdt haar eigen kopie: die kan alleen de leerkracht wissen.");
    // The order matters: without a child nothing is asked, and without a pass from `poort`, when
    // one is set, the wipe is not offered. `bevestig` has the last word.
    if (speler.isEmpty() || (poort && !poort()) || !bevestig(vraag))
        return;
    Overzicht::Omvang weg;
    {
        // Counted before the wipe, since the rows cannot be counted afterwards. The block closes
        // this reader before `Wisser::wis` goes to work on the same record.
        Opslag lezer(opslag_);
        if (lezer.open(Opslag::Modus::Lezen) == Opslag::Staat::Ok)
            weg = Overzicht::omvang(lezer.db(), speler);
    }
    const Wisser::Uitkomst uitkomst = Wisser::wis(opslag_, speler);
    // Done for either outcome, so that the list shows what is in the record now.
    vraagKinderen();
    if (!uitkomst.gewist) {
        // The writer's side says in one sentence what happened, also when the rows are gone but
        // the journal still holds them.
        QString zin = uitkomst.melding;
        // An empty string has no first character to change.
        if (!zin.isEmpty())
            zin[0] = zin[0].toUpper();
        zegStatus(zin + QLatin1Char('.'));
    } else
        zegStatus(QStringLiteral("Gewist van deze computer: %1 antwoorden en %2 sommen van %3.")
                      .arg(weg.antwoorden)
                      .arg(weg.sommen)
                      .arg(speler));
}

void frmVoortgang::cmdAfdrukken_Click()
{
    // A copy, because `overzicht_` can be replaced while the file dialog is open; the proposed
    // name, the page and the report then still concern the same child.
    const Overzicht o = overzicht_;
    const QString bestand = kiesPdf(QDir::home().filePath(QStringLiteral("voortgang-%1.pdf").arg(o.speler.toLower())));
    if (bestand.isEmpty())
        return;
    const CsvExport::Uitkomst u = Rapport::schrijf(o, bestand);
    zegStatus(u.gelukt ? QStringLiteral("De pagina van %1 is bewaard in %2.").arg(o.speler, bestand)
                       : QStringLiteral("Niet bewaard: ") + u.melding);
}

void frmVoortgang::plaatsOver(const QWidget* venster)
{
    if (!venster)
        return;
    const QRect over = venster->frameGeometry();
    // The frame's size is used, so title bar and borders count when centring and when fitting the
    // screen.
    QRect plek(QPoint(), frameGeometry().size());
    plek.moveCenter(over.center());
    if (const QScreen* scherm = venster->screen()) {
        const QRect vrij = scherm->availableGeometry();
        // With 0 to 1279 free and a window 1240 wide, the left edge may lie from 0 to 39: -100
        // becomes 0 and 200 becomes 39. The inner `max` keeps the upper bound from falling below
        // the lower one, which `std::clamp` does not allow; a window wider than the screen starts
        // at its left edge.
        plek.moveLeft(std::clamp(plek.left(), vrij.left(), std::max(vrij.left(), vrij.right() - plek.width())));
        plek.moveTop(std::clamp(plek.top(), vrij.top(), std::max(vrij.top(), vrij.bottom() - plek.height())));
    }
    move(plek.topLeft());
}
