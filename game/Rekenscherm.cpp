#include "Rekenscherm.h"

#include "CijferKnoppen.h"
#include "CursorCage.h"
#include "Dialogs.h"
#include "Felicitatie.h"
#include "Geluid.h"
#include "Landschap.h"
#include "Maatkeuze.h"
#include "MarkeringKeuze.h"
#include "MarkeringTekening.h"
#include "Mascotte.h"
#include "Middenvlak.h"
#include "ProgramFolder.h"
#include "Schaal.h"
#include "ScherpBeeld.h"
#include "ScoreBestand.h"
#include "SoundPlayer.h"
#include "VensterTitel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

Rekenscherm::Rekenscherm(int nummer, const Speler& speler, const Platform& platform, QWidget* parent)
    : QWidget(parent), txtForm(Varianten::variant(nummer).nummer), txtAantalCijfers(Varianten::variant(nummer).n),
      lblNaam_(speler.tekst()), platform_(platform), spel_(Varianten::variant(nummer)),
      vlak_(new Middenvlak(this, Schaal::spelscherm)), b_(Bedieningen::bouw(vlak_, spel_)), status_(b_),
      keuze_(new MarkeringKeuze(this, b_.lblGetal1, spel_)),
      tekening_(new MarkeringTekening(this, b_.lblGetal1, spel_)), cijfers_(new CijferKnoppen(this, b_.cmdCijfer)),
      werkbalk_(new Werkbalk(vlak_)),
      instellingen_(
          new Instellingen(vlak_, spel_.variant().nummer, speler.leerling()->opMaat, speler.leerling()->voorlezen)),
      opname_(platform_.voortgang, spel_, lblNaam_, speler.leerling()),
      voorlezer_(platform.spraak, speler.leerling()->voorlezen)
{
    setObjectName(QLatin1String(spel_.variant().objectName));
    zetVensterZonderKnoppen(this);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(Schaal::spelscherm);

    tmrTitel_ = new QTimer(this);
    tmrTitel_->setObjectName(QStringLiteral("tmrTitel"));
    tmrTitel_->setInterval(600);
    tmrTitel_->start();
    verbind();
}

Rekenscherm::~Rekenscherm()
{
    voorlezer_.zwijg();
    LaatMuisVrij();
}

void Rekenscherm::verbind()
{
    connect(tmrTitel_, &QTimer::timeout, this, &Rekenscherm::tmrTitel_Timer);
    connect(cijfers_, &CijferKnoppen::geklikt, this, &Rekenscherm::cmdCijfer_Click);
    connect(keuze_, &MarkeringKeuze::gekozen, this, &Rekenscherm::lblGetal1_Click);
    // The toolbar hands over the screen's own number, whatever option is picked.
    connect(werkbalk_, &Werkbalk::info, this, [this] { Q_EMIT openInfo(nummer()); });
    connect(werkbalk_, &Werkbalk::muziek, this, &Rekenscherm::muziekAanUit);
    connect(werkbalk_, &Werkbalk::muziek2, this, &Rekenscherm::muziekWisselen);
    connect(werkbalk_, &Werkbalk::help, this, &Rekenscherm::openHelp);
    connect(werkbalk_, &Werkbalk::scores, this, [this] { Q_EMIT openScores(nummer()); });
    connect(werkbalk_, &Werkbalk::instellen, this, [this](Qt::FocusReason r) {
        voorlezer_.meldMogelijk([this](const QString& waarom) { instellingen_->zetVoorlezenMogelijk(waarom); });
        instellingen_->toon(b_.Frame1, r);
    });
    connect(werkbalk_, &Werkbalk::sluiten, this, &Rekenscherm::afsluiten);
    connect(instellingen_, &Instellingen::gekozen, this, [this](int n) { txtForm = n; });
    connect(instellingen_, &Instellingen::sluiten, this, [this] { Q_EMIT wisselScherm(txtForm); });
    connect(instellingen_, &Instellingen::gesloten, this, [this] { setFocus(Qt::OtherFocusReason); });
    connect(instellingen_, &Instellingen::opMaatGekozen, this, [this](bool aan) { opname_.zetOpMaat(aan); });
    connect(instellingen_, &Instellingen::voorlezenGekozen, this, [this](bool aan) {
        opname_.zetVoorlezen(aan);
        voorlezer_.zetAan(aan);
        voorlezer_.lees(b_.instructies());
    });
    // While a mark is being answered the pointer cannot reach the toolbar, and neither can the keys.
    werkbalk_->maakSneltoetsen(this, [this] { return !spel_.aanHetAntwoorden(); });
    // For the adults, so no picture on the toolbar; like the toolbar, not while a mark is answered.
    auto* voortgang = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), this);
    connect(voortgang, &QShortcut::activated, this, [this] {
        if (!spel_.aanHetAntwoorden())
            Q_EMIT openVoortgang();
    });
}

void Rekenscherm::Form_Load()
{
    if (geladen_)
        return;
    geladen_ = true;
    opname_.begin();
    setWindowTitle(QStringLiteral("  REKEN-UIL met ... ") + lblNaam_);
    marquee_.start(windowTitle());
    cijfers_->zetAan(false);
    toonPunten();
    GeluidGoed = LaadGeluid(QStringLiteral("goed.wav"));
    GeluidFout = LaadGeluid(QStringLiteral("fout.wav"));
    NieuweSom();
    voorlezer_.lees(b_.instructies());
    mascotte_ = new Mascotte(b_.imgAnimGif0, platform_.dialogs, this);
    mascotte_->setup(QLatin1String(spel_.variant().mascotte));
}

void Rekenscherm::showEvent(QShowEvent* event)
{
    Form_Load();
    // Back on screen (after a side screen, or restored): the title and the mascot go on.
    if (!tmrTitel_->isActive())
        tmrTitel_->start();
    if (mascotte_)
        mascotte_->hervat();
    QWidget::showEvent(event);
}

void Rekenscherm::hideEvent(QHideEvent* event)
{
    // Nothing of the screen can be seen: its timers need not wake the program. A minimised window
    // (a hide from the window system) still shows its scrolling title in the task bar.
    if (mascotte_)
        mascotte_->pauzeer();
    if (!event->spontaneous())
        tmrTitel_->stop();
    QWidget::hideEvent(event);
}

void Rekenscherm::closeEvent(QCloseEvent* event)
{
    // A close from the desktop (Alt+F4, the task bar) is the way out that the toolbar offers.
    if (event->spontaneous()) {
        event->ignore();
        Q_EMIT afsluiten();
        return;
    }
    voorlezer_.zwijg();
    LaatMuisVrij();
    QWidget::closeEvent(event);
}

QPoint Rekenscherm::opmaakVerschuiving() const
{
    return vlak_->pos();
}

void Rekenscherm::paintEvent(QPaintEvent* event)
{
    // The paint event's region (one rectangle for a mascot frame) bounds what is drawn.
    QPainter p(this);
    const QPoint opmaak = vlak_->pos();
    if (!Landschap::teken(p, this, event->rect(), opmaak)) {
        // Without the wide scene, the layout's own picture on the window's grey.
        if (achtergrond_.isNull())
            achtergrond_ = ScherpBeeld::laad(ProgramFolder::beeld(QStringLiteral("uil01.jpg")));
        p.fillRect(event->rect(), Kleur::lichtgrijs);
        p.drawPixmap(opmaak, achtergrond_);
    }
    tekening_->teken(p);
    keuze_->teken(p);
}

void Rekenscherm::tmrTitel_Timer()
{
    if (!marquee_.TitelTekst.isEmpty())
        VensterTitel::zet(this, marquee_.tick());
}

void Rekenscherm::NieuweSom()
{
    const Leerling& l = opname_.leerling();
    spel_.NieuweSom(platform_.random, l.opMaat ? &l.model : nullptr, Maatkeuze::doel);
    opname_.nieuweSom();
    keuze_->wis();
    tekening_->wis();
    toonSom();
}

void Rekenscherm::toonSom()
{
    tekening_->werkBij();
    for (int j = 0; j < b_.lblGetal3.size(); ++j)
        b_.lblGetal3.at(j)->setText(QString::number(spel_.txtGetal3().at(j)));
    b_.lblGetal3.at(0)->setVisible(spel_.carryZichtbaar());
}

void Rekenscherm::leesHintVoor(const QString& hint)
{
    voorlezer_.lees(hint);
}

void Rekenscherm::toonPunten()
{
    b_.lblScore->setText(QString::number(spel_.Punten()));
    b_.lblScore->adjustSize();
    ToonStand();
}

void Rekenscherm::ToonStand()
{
    status_.toon(spel_.sommen(), spel_.Punten());
}

void Rekenscherm::BeperkMuis()
{
    platform_.cage.confine(b_.Frame1);
}

void Rekenscherm::LaatMuisVrij()
{
    platform_.cage.release();
}

void Rekenscherm::BewaarScore()
{
    const BewaarUitslag uitslag = ::BewaarScore(ProgramFolder::scoreFile(), spel_.resultaat(lblNaam_));
    if (uitslag.staat != BewaarUitslag::Staat::Mislukt)
        return;
    // Still in the cage: this box too opens over the digit panel.
    platform_.dialogs.message(
        this, QStringLiteral("Je score kon niet op het puntenbord bewaard worden.\r\n\r\n") + uitslag.reden,
        Dialogs::Icon::None, b_.Frame1);
}

void Rekenscherm::lblGetal1_Click(int i)
{
    if (!spel_.klikGetal(i))
        return;
    opname_.gekozen();
    cijfers_->zetAan(true);
    keuze_->wis();
    toonSom();
    // The sound device sleeps through long silences: it wakes now, before a digit can be given.
    platform_.sound.prepare();
    BeperkMuis();
}

void Rekenscherm::cmdCijfer_Click(int d)
{
    const Spel::Uitkomst uitkomst = spel_.klikCijfer(d);
    if (uitkomst.stappen.isEmpty())
        return;
    // Taken as the digit is given; recorded after the sound, which must not wait for it.
    const Antwoord antwoord = opname_.antwoord(uitkomst);
    if (uitkomst.oordeel == Spel::Oordeel::Fout)
        tekening_->schud(spel_.txtKeuze());
    else
        tekening_->ingevuld(spel_.txtKeuze());
    QPointer<Rekenscherm> zelf(this);
    for (const Stap& stap : uitkomst.stappen) {
        voerUit(stap, antwoord);
        // The program may end while a box is open: then no screen is left to go on with.
        if (!zelf)
            return;
    }
}

void Rekenscherm::voerUit(const Stap& stap, const Antwoord& antwoord)
{
    switch (stap.soort) {
    case Stap::Soort::KnoppenUit:
        cijfers_->zetAan(false);
        break;
    case Stap::Soort::Toon:
        toonSom();
        toonPunten();
        break;
    case Stap::Soort::Geluid:
        voorlezer_.zwijg(); // never over a sound effect
        platform_.sound.playSync(stap.geluid == Stap::Klank::Goed ? GeluidGoed : GeluidFout);
        break;
    case Stap::Soort::NeemAntwoord:
        opname_.neemOp(antwoord);
        break;
    case Stap::Soort::NeemSom:
        opname_.neemSomOp(antwoord);
        break;
    case Stap::Soort::Bericht: {
        const QString tekst = Felicitatie::tekst(stap.tekst, ProgramFolder::scoreFile(), spel_.resultaat(lblNaam_));
        voorlezer_.lees(tekst);
        // The box opens over the digit panel, so that its OK button lies inside the cage; the button
        // is as large as a digit button.
        platform_.dialogs.feest(this, tekst, b_.Frame1, b_.cmdCijfer.first()->size());
        break;
    }
    case Stap::Soort::BewaarScore:
        BewaarScore();
        break;
    case Stap::Soort::NieuweSom:
        NieuweSom();
        break;
    case Stap::Soort::LaatMuisVrij:
        LaatMuisVrij();
        break;
    }
}

// Play by keyboard: the digit keys answer the chosen mark; the ring over the waiting marks takes the rest.
void Rekenscherm::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (spel_.aanHetAntwoorden())
            cmdCijfer_Click(key - Qt::Key_0);
        return;
    }
    if (!keuze_->toets(key))
        QWidget::keyPressEvent(event);
}

bool Rekenscherm::focusNextPrevChild(bool next)
{
    keuze_->stap(next ? 1 : -1);
    return true;
}
