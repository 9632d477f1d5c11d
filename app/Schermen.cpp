#include "Schermen.h"

#include "Melding.h"

#include "ProgramFolder.h"

#include "CursorCage.h"
#include "Dialogs.h"
#include "KlasInstelling.h"
#include "KlasLijst.h"
#include "Muziek.h"
#include "NamenAanvuller.h"
#include "OefenStartLader.h"
#include "Rekenscherm.h"
#include "VensterStapel.h"
#include "frmEinde.h"
#include "frmGebruik.h"
#include "frmHelp.h"
#include "frmIntro.h"
#include "frmMuziek.h"
#include "frmScores.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalBlocker>
#include <QWindow>

#include <iostream>
namespace {
// A Wayland desktop places every window itself, wherever it likes: there the help screens are drawn
// inside the game screen's window, on the middle of its layout.
bool helpInSpel()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
} // namespace

Schermen::Schermen(const Platform& platform, QObject* parent) : QObject(parent), platform_(platform) {}

Schermen::~Schermen()
{
    for (QWidget* w : std::initializer_list<QWidget*>{zij_, einde_, spel_})
        delete w;
    for (const QPointer<frmHelp>& h : help_)
        delete h.data();
}

frmIntro* Schermen::begin()
{
    auto* intro = new frmIntro;
    intro->setAttribute(Qt::WA_DeleteOnClose);
    connect(intro, &frmIntro::startVolgorde, this, [this, intro] { startVolgorde(intro); });
    intro->show();
    return intro;
}

void Schermen::startVolgorde(frmIntro* intro)
{
    QPointer<frmIntro> splash(intro);
    startMuziek();
    const QString naam = vraagNaam(splash);
    if (weg_)
        return;
    SpelerNaam = Speler(naam);
    // A child who played before goes on from what the record knows.
    leesOefening(ProgramFolder::voortgangFile());
    openSpel(2);
    if (splash)
        splash->close();
}

void Schermen::leesOefening(const QString& voortgangPad)
{
    // Until the record is read the child plays from a fresh model that keeps what it learns; the
    // record's model learns that again after its own answers, which end where this session begins.
    const std::shared_ptr<Leerling> leerling = SpelerNaam.leerling();
    leerling->model.houdBij();
    const bool opMaatVoor = leerling->opMaat, voorlezenVoor = leerling->voorlezen;
    const QString speler = SpelerNaam.tekst();
    oefenLader_ = std::make_unique<OefenStartLader>(
        voortgangPad, speler, QDateTime::currentMSecsSinceEpoch(), this,
        [this, leerling, opMaatVoor, voorlezenVoor, speler](std::optional<OefenStart::Gelezen> g) {
            if (!g) {
                leerling->model.stopBijhouden();
                return;
            }
            if (const QString regel = OefenStart::beschadigdRegel(*g, speler); !regel.isEmpty())
                meldFout(regel);
            leerling->model.neemOver(g->leerling.model);
            // A choice the child made meanwhile stands; otherwise the record's.
            if (leerling->opMaat == opMaatVoor)
                leerling->opMaat = g->leerling.opMaat;
            const bool voorlezen = leerling->voorlezen == voorlezenVoor ? g->leerling.voorlezen : leerling->voorlezen;
            if (spel_) {
                QCheckBox* keuze = spel_->instellingen()->chkOpMaat;
                const QSignalBlocker stil(keuze);
                keuze->setChecked(leerling->opMaat);
                // Through the tick, so that the screen starts reading aloud as it would on a click.
                spel_->instellingen()->chkVoorlezen->setChecked(voorlezen);
            }
            leerling->voorlezen = voorlezen;
        });
}

// Loading the music host starts the start tune.
void Schermen::startMuziek()
{
    if (!muziek_)
        muziek_ = std::make_unique<frmMuziek>(platform_.media, platform_.random);
}

QString Schermen::vraagNaam(QWidget* parent)
{
    // The class list is read when it is needed, not while the splash comes up.
    const KlasLijst::Gelezen klas = KlasLijst::lees(configuratie);
    if (!klas.melding.isEmpty())
        meldFout(klas.melding);
    std::unique_ptr<NamenAanvuller> namen;
    if (!klas.lijst.leeg())
        namen = std::make_unique<NamenAanvuller>(klas.lijst);
    return klas.lijst.kies(platform_.dialogs.askName(
        parent, QStringLiteral("WELKOM BIJ REKEN-UIL"),
        QStringLiteral("Tik even je naam in.\r\n\r\nNiet meer dan 15 letters invullen a.u.b."), namen.get()));
}

Rekenscherm* Schermen::openSpel(int nummer)
{
    QPointer<Rekenscherm> oud = spel_;
    auto* nieuw = new Rekenscherm(nummer, SpelerNaam, platform_);
    nieuw->setAttribute(Qt::WA_DeleteOnClose);
    spel_ = nieuw;
    connect(nieuw, &Rekenscherm::wisselScherm, this, [this](int n) { openSpel(n); });
    connect(nieuw, &Rekenscherm::muziekAanUit, this, [this] {
        if (muziek_)
            muziek_->muziek().MuziekAanUit();
    });
    connect(nieuw, &Rekenscherm::muziekWisselen, this, [this] {
        if (muziek_)
            muziek_->muziek().KiesAndereMuziek();
    });
    connect(nieuw, &Rekenscherm::openInfo, this, &Schermen::openInfo);
    connect(nieuw, &Rekenscherm::openScores, this, &Schermen::openScores);
    connect(nieuw, &Rekenscherm::openHelp, this, &Schermen::openHelp);
    connect(nieuw, &Rekenscherm::openVoortgang, this, &Schermen::openVoortgang);
    connect(nieuw, &Rekenscherm::afsluiten, this, &Schermen::verlaat);
    nieuw->showMaximized();
    // Once the window manager has the new screen on the screen, the help screens go above it.
    nieuw->windowHandle()->installEventFilter(this);
    houdHelpBoven();
    // Help screens drawn inside the old game screen go over to the new one.
    for (frmHelp* h : helpSchermen())
        if (oud && h->parentWidget() == oud) {
            h->legIn(nieuw);
            h->raise();
        }
    if (oud)
        oud->close();
    return nieuw;
}

ZijScherm* Schermen::openScores(int nummer)
{
    return staIn(new frmScores, nummer);
}

ZijScherm* Schermen::openInfo(int nummer)
{
    return staIn(new frmGebruik(platform_.links, geluidStil && geluidStil()), nummer);
}

// A side screen stands in for the game screen: the game screen hides with everything it holds,
// and comes back unchanged when the side screen asks.
ZijScherm* Schermen::staIn(ZijScherm* zij, int nummer)
{
    zij->setAttribute(Qt::WA_DeleteOnClose);
    zij->txtKeuze = nummer;
    connect(zij, &ZijScherm::terug, this, [this, zij] { keerTerug(zij); });
    if (zij_)
        zij_->close();
    zij_ = zij;
    zij->showMaximized();
    if (spel_)
        spel_->hide();
    return zij;
}

void Schermen::keerTerug(ZijScherm* zij)
{
    // The game screen that hid itself is the one open; txtKeuze names its variant.
    if (spel_ && spel_->nummer() == zij->txtKeuze)
        spel_->showMaximized();
    else
        openSpel(zij->txtKeuze);
    zij->close();
}

frmHelp* Schermen::openHelp()
{
    auto* help = new frmHelp;
    help->setAttribute(Qt::WA_DeleteOnClose);
    help_.removeAll(nullptr);
    help_.append(help);
    if (spel_ && helpInSpel()) {
        help->legIn(spel_);
        help->show();
        help->raise();
        return help;
    }
    if (spel_) {
        const QWindow* venster = spel_->windowHandle();
        help->zetMidden(spel_->mapToGlobal(frmHelp::opmaakMidden(spel_->opmaakVerschuiving())),
                        venster ? venster->frameMargins() : QMargins());
    }
    help->winId();
    houdHelpBoven();
    help->show();
    return help;
}

// Help screens stay above the game screen, also when one of them closes and the desktop brings the
// game screen forward; they still belong to the flow, so another game screen takes them over.
void Schermen::houdHelpBoven()
{
    QWindow* spel = spel_ ? spel_->windowHandle() : nullptr;
    for (frmHelp* h : helpSchermen())
        VensterStapel::houdBoven(h->windowHandle(), spel);
}

// The game screen comes on the screen: new, or back from a side screen. The window manager puts it
// on top and has forgotten the help screens that belonged to it while it was away.
bool Schermen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && spel_ && watched == spel_->windowHandle() &&
        spel_->windowHandle()->isExposed())
        houdHelpBoven();
    return QObject::eventFilter(watched, event);
}

QList<frmHelp*> Schermen::helpSchermen() const
{
    QList<frmHelp*> open;
    for (const QPointer<frmHelp>& h : help_)
        if (h)
            open.append(h);
    return open;
}

frmVoortgang* Schermen::openVoortgang()
{
    if (!voortgangAan)
        return nullptr;
    if (!voortgang_) {
        // The child at the game cannot read the question; the adult beside it answers at once.
        if (!poort_.vraag(platform_.dialogs, platform_.random, spel_))
            return nullptr;
        voortgang_ = new frmVoortgang(ProgramFolder::voortgangFile(), QDate::currentDate(), nullptr,
                                      KlasInstelling::uit(configuratie));
        voortgang_->poort = [this] { return poort_.vraag(platform_.dialogs, platform_.random, voortgang_); };
        voortgang_->setAttribute(Qt::WA_DeleteOnClose);
        voortgang_->plaatsOver(spel_);
    }
    voortgang_->show();
    voortgang_->raise();
    voortgang_->activateWindow();
    return voortgang_;
}

frmEinde* Schermen::verlaat()
{
    if (einde_)
        return einde_;
    if (voortgang_)
        voortgang_->close();
    auto* einde = new frmEinde(SpelerNaam.bedankt());
    einde->setAttribute(Qt::WA_DeleteOnClose);
    connect(einde, &frmEinde::klaar, this, [this] { Q_EMIT eindeProgramma(0); });
    einde_ = einde;
    einde->showMaximized();
    muziek_.reset();
    for (frmHelp* h : helpSchermen())
        h->close();
    if (spel_)
        spel_->close();
    return einde;
}

void Schermen::beeindig()
{
    if (weg_)
        return;
    weg_ = true;
    platform_.cage.release();
    muziek_.reset();
    Q_EMIT eindeProgramma(0);
}

void Schermen::vensterWeg(QWidget* venster)
{
    if (auto* help = qobject_cast<frmHelp*>(venster)) {
        help->deleteLater();
        return;
    }
    beeindig();
}
