#include "Rekenscherm.h"

#include "AnimGif.h"
#include "CursorCage.h"
#include "Dialogs.h"
#include "Geluid.h"
#include "Mascotte.h"
#include "Pictures.h"
#include "ProgramFolder.h"
#include "ScherpBeeld.h"
#include "ScoreBestand.h"
#include "SoundPlayer.h"
#include "StatusZin.h"
#include "Twips.h"
#include "VensterTitel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

Rekenscherm::Rekenscherm(int nummer, const Platform& platform, QWidget* parent)
    : QWidget(parent), txtForm(Varianten::variant(nummer).nummer), txtAantalCijfers(Varianten::variant(nummer).n),
      platform_(platform), spel_(Varianten::variant(nummer)), b_(Bedieningen::bouw(this, spel_.variant())),
      werkbalk_(new Werkbalk(this)), instellingen_(new Instellingen(this, spel_.variant().nummer))
{
    setObjectName(QLatin1String(spel_.variant().objectName));
    zetVensterZonderKnoppen(this);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(Twips::size(12000, 9000));

    tmrTitel_ = new QTimer(this);
    tmrTitel_->setObjectName(QStringLiteral("tmrTitel"));
    tmrTitel_->setInterval(600);
    tmrTitel_->start();
    verbind();
}

Rekenscherm::~Rekenscherm()
{
    LaatMuisVrij();
}

void Rekenscherm::verbind()
{
    connect(tmrTitel_, &QTimer::timeout, this, &Rekenscherm::tmrTitel_Timer);
    for (int d = 0; d <= 9; ++d) {
        connect(b_.cmdCijfer.at(d), &QPushButton::clicked, this, [this, d] { cmdCijfer_Click(d); });
        b_.cmdCijfer.at(d)->installEventFilter(this);
    }
    for (QLabel* l : b_.lblGetal1)
        l->installEventFilter(this);
    // The toolbar hands over the screen's own number, whatever option is picked.
    connect(werkbalk_, &Werkbalk::info, this, [this] { Q_EMIT openInfo(nummer()); });
    connect(werkbalk_, &Werkbalk::muziek, this, &Rekenscherm::muziekAanUit);
    connect(werkbalk_, &Werkbalk::muziek2, this, &Rekenscherm::muziekWisselen);
    connect(werkbalk_, &Werkbalk::help, this, &Rekenscherm::openHelp);
    connect(werkbalk_, &Werkbalk::scores, this, [this] { Q_EMIT openScores(nummer()); });
    connect(werkbalk_, &Werkbalk::instellen, this, [this] { instellingen_->toon(b_.Frame1); });
    connect(werkbalk_, &Werkbalk::sluiten, this, &Rekenscherm::afsluiten);
    connect(instellingen_, &Instellingen::gekozen, this, [this](int n) { txtForm = n; });
    connect(instellingen_, &Instellingen::sluiten, this, [this] { Q_EMIT wisselScherm(txtForm); });
    toetsenVoorWerkbalk();
}

// The toolbar by keyboard, with the keys desktop programs use where there is one. While a mark is
// being answered the pointer cannot reach the toolbar, and neither can the keys.
void Rekenscherm::toetsenVoorWerkbalk()
{
    const QKeySequence toetsen[] = {QKeySequence(Qt::CTRL | Qt::Key_I), QKeySequence(Qt::CTRL | Qt::Key_M),
                                    QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_F1),
                                    QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key_Comma),
                                    QKeySequence(Qt::CTRL | Qt::Key_Q)};
    for (int i = 0; i < int(std::size(toetsen)); ++i) {
        auto* sneltoets = new QShortcut(toetsen[i], this);
        connect(sneltoets, &QShortcut::activated, this, [this, i] {
            if (!spel_.aanHetAntwoorden())
                werkbalk_->activeer(i);
        });
    }
}

void Rekenscherm::Form_Load()
{
    if (geladen_)
        return;
    geladen_ = true;
    lblNaam = lblNaam.toUpper();
    setWindowTitle(QStringLiteral("  REKEN-UIL met ... ") + lblNaam);
    marquee_.start(windowTitle());
    achtergrond_ = ScherpBeeld::laad(ProgramFolder::beeld(QStringLiteral("uil01.jpg")));
    for (QPushButton* k : b_.cmdCijfer)
        k->setEnabled(false);
    spel_.Punten = 0;
    spel_.sommen = 0;
    toonPunten();
    GeluidGoed = LaadGeluid(QStringLiteral("goed.wav"));
    GeluidFout = LaadGeluid(QStringLiteral("fout.wav"));
    ToonStand();
    NieuweSom();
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
    LaatMuisVrij();
    QWidget::closeEvent(event);
}

void Rekenscherm::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Rectangle by rectangle: through a clip of several rectangles (the mascot's changed bands)
    // the toolkit would work through the whole picture, on other threads, for the few pixels the
    // clip lets through.
    for (const QRect& r : event->region()) {
        p.setClipRect(r);
        p.fillRect(r, Kleur::lichtgrijs);
        if (!achtergrond_.isNull())
            p.drawPixmap(0, 0, achtergrond_);
    }
    p.setClipping(false); // the paint event's own region still bounds what follows
    // The keyboard focus on a waiting mark: a ring along the edge of its (transparent) label, so
    // the mark itself stays whole.
    if (focusPlaats_ >= 0) {
        p.setPen(QPen(Kleur::groen, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(b_.lblGetal1.at(focusPlaats_)->geometry().adjusted(1, 1, -2, -2));
    }
}

void Rekenscherm::tmrTitel_Timer()
{
    if (!marquee_.TitelTekst.isEmpty())
        VensterTitel::zet(this, marquee_.tick());
}

void Rekenscherm::NieuweSom()
{
    spel_.NieuweSom(platform_.random);
    focusPlaats_ = -1;
    toonSom();
}

void Rekenscherm::toonSom()
{
    for (int i = 0; i < b_.lblGetal1.size(); ++i) {
        QLabel* l = b_.lblGetal1.at(i);
        l->setText(spel_.tekst(i));
        static const QColor kleuren[] = {Kleur::marine, Kleur::groen, Kleur::blauw, Kleur::donkerrood};
        zetKleur(l, kleuren[static_cast<int>(spel_.markering(i))]);
    }
    for (int j = 0; j < b_.lblGetal3.size(); ++j)
        b_.lblGetal3.at(j)->setText(QString::number(spel_.txtGetal3.at(j)));
    b_.lblGetal3.at(0)->setVisible(spel_.carryZichtbaar());
    // The keyboard focus ring is painted by the screen: repaint where it was and where it goes.
    if (getekendeFocus_ != focusPlaats_) {
        for (int i : {getekendeFocus_, focusPlaats_})
            if (i >= 0)
                update(b_.lblGetal1.at(i)->geometry());
        getekendeFocus_ = focusPlaats_;
    }
}

void Rekenscherm::toonPunten()
{
    const QString punten = QString::number(spel_.Punten);
    b_.lblScore->setText(punten);
    b_.lblScore->adjustSize();
    b_.lblScore3->setText(punten);
    b_.lblScore3->adjustSize();
    b_.lblScore2->setText(QString::number(spel_.sommen));
    b_.lblScore2->adjustSize();
}

void Rekenscherm::ToonStand()
{
    const int gap = Twips::toPx(StatusZin::gapTwips);
    b_.lbl01->move(b_.lblScore2->x() + b_.lblScore2->width() + gap, b_.lbl01->y());
    b_.lbl04->setText(StatusZin::lbl04(b_.lblScore2->text().toInt()));
    b_.lbl04->adjustSize();
    b_.lbl01->setText(StatusZin::lbl01(b_.lblScore2->text().toInt()));
    b_.lbl01->adjustSize();
    b_.lbl03->setText(StatusZin::lbl03(b_.lblScore->text().toInt()));
    b_.lbl03->adjustSize();
    const auto p =
        StatusZin::plaatsen(b_.lblScore2->x(), b_.lblScore2->width(), b_.lbl01->width(), b_.lblScore3->width(), gap);
    b_.lblScore3->move(p.lblScore3X, b_.lblScore3->y());
    b_.lbl03->move(p.lbl03X, b_.lbl03->y());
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
    spel_.Punten = static_cast<qint16>(b_.lblScore->text().toInt());
    const Resultaat nieuw{lblNaam, b_.lblScore2->text().toInt(), txtAantalCijfers, b_.lblScore->text().toInt()};
    ::BewaarScore(ProgramFolder::scoreFile(), nieuw);
}

void Rekenscherm::lblGetal1_Click(int i)
{
    if (!spel_.klikGetal(i))
        return;
    for (QPushButton* k : b_.cmdCijfer)
        k->setEnabled(true);
    focusPlaats_ = -1;
    toonSom();
    // The sound device sleeps through long silences: it wakes now, before a digit can be given.
    platform_.sound.prepare();
    BeperkMuis();
}

void Rekenscherm::cmdCijfer_Click(int d)
{
    const Spel::Uitkomst uitkomst = spel_.klikCijfer(d);
    if (uitkomst == Spel::Uitkomst::Genegeerd)
        return;
    QPointer<Rekenscherm> zelf(this);
    if (uitkomst == Spel::Uitkomst::Fout) {
        toonSom();
        toonPunten();
        platform_.sound.playSync(GeluidFout);
    } else {
        for (QPushButton* k : b_.cmdCijfer)
            k->setEnabled(false);
        if (uitkomst == Spel::Uitkomst::Opgelost)
            spel_.telOpgelost();
        toonSom();
        toonPunten();
        if (uitkomst == Spel::Uitkomst::Opgelost) {
            ToonStand();
            platform_.sound.playSync(GeluidGoed);
            // The box opens over the digit panel, so that its OK button lies inside the cage.
            platform_.dialogs.message(this,
                                      QStringLiteral("Proficiat ! Je hebt de som opgelost !\r\n\r\n"
                                                     "Probeer de volgende eens."),
                                      Dialogs::Icon::None, b_.Frame1);
            if (!zelf)
                return;
            BewaarScore();
            NieuweSom();
        }
        LaatMuisVrij();
    }
    ToonStand();
}

void Rekenscherm::cmdCijfer_MouseMove(int d)
{
    for (QPushButton* k : b_.cmdCijfer)
        zetKnopKleur(k, Kleur::geel);
    zetKnopKleur(b_.cmdCijfer.at(d), Kleur::cyaan);
}

void Rekenscherm::Form_MouseMove()
{
    for (QPushButton* k : b_.cmdCijfer)
        zetKnopKleur(k, Kleur::geel);
}

void Rekenscherm::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove();
    QWidget::mouseMoveEvent(event);
}

bool Rekenscherm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const int d = b_.cmdCijfer.indexOf(qobject_cast<QPushButton*>(watched));
        // A disabled button passes its moves to the panel, as it always has.
        if (d >= 0 && b_.cmdCijfer.at(d)->isEnabled())
            cmdCijfer_MouseMove(d);
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            return false;
        const int i = b_.lblGetal1.indexOf(qobject_cast<QLabel*>(watched));
        if (i >= 0) {
            lblGetal1_Click(i);
            return true;
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// Play by keyboard: the digit keys answer the selected mark, Tab and the arrows move a visible focus
// over the waiting marks, and Space or Enter selects the focused one.
void Rekenscherm::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (spel_.aanHetAntwoorden())
            cmdCijfer_Click(key - Qt::Key_0);
        return;
    }
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        verplaatsFocus(1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        verplaatsFocus(-1);
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusPlaats_ >= 0)
            lblGetal1_Click(focusPlaats_);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool Rekenscherm::focusNextPrevChild(bool next)
{
    verplaatsFocus(next ? 1 : -1);
    return true;
}

void Rekenscherm::verplaatsFocus(int stap)
{
    // The keys come back to the marks, also from the settings panel.
    setFocus(Qt::TabFocusReason);
    const int plaats = spel_.volgendeWachtende(focusPlaats_, stap);
    if (plaats >= 0 && plaats != focusPlaats_) {
        focusPlaats_ = plaats;
        toonSom();
    }
}
