#pragma once

#include "Bedieningen.h"
#include "Instellingen.h"
#include "Marquee.h"
#include "Platform.h"
#include "Spel.h"
#include "Speler.h"
#include "StatusRegel.h"
#include "Voorlezer.h"
#include "VoortgangOpname.h"
#include "Werkbalk.h"

#include <QByteArray>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class CijferKnoppen;
class MarkeringKeuze;
class MarkeringTekening;
class Mascotte;
class Middenvlak;
class QTimer;

// The game screen, one class for the three variants (frmRekenuil, frmRekenuil2, frmRekenuil3).
// It owns its controls and timers, runs the rules of Spel and shows what they hold. It knows no
// other screen: it asks for them through its signals.
class Rekenscherm : public QWidget {
    Q_OBJECT
public:
    Rekenscherm(int nummer, const Speler& speler, const Platform& platform, QWidget* parent = nullptr);
    ~Rekenscherm() override;

    // The player's name, as the title shows it and the score table records it.
    const QString& lblNaam() const { return lblNaam_; }
    int txtForm;                // the variant picked on the settings panel
    const int txtAantalCijfers; // this screen's number of digits

    const Spel& spel() const { return spel_; }
    const Bedieningen& bedieningen() const { return b_; }
    Instellingen* instellingen() const { return instellingen_; }
    MarkeringTekening* tekening() const { return tekening_; }
    const Marquee& titel() const { return marquee_; }
    QTimer* tmrTitel() const { return tmrTitel_; }
    Mascotte* mascotte() const { return mascotte_; }
    int nummer() const { return spel_.variant().nummer; }
    bool isGeladen() const { return geladen_; }

    void NieuweSom();
    void ToonStand();
    void BeperkMuis();
    void LaatMuisVrij();
    void BewaarScore();

public Q_SLOTS:
    // The load steps; showing the screen runs them once if the opener did not.
    void Form_Load();
    void tmrTitel_Timer();
    void lblGetal1_Click(int i);
    void cmdCijfer_Click(int d);
    // Where the layout lies in the window: in the middle of a window larger than itself.
    QPoint opmaakVerschuiving() const;
    // Reads the hint after a wrong digit aloud, when the child chose reading aloud.
    void leesHintVoor(const QString& hint);

Q_SIGNALS:
    void openInfo(int nummer);
    void openScores(int nummer);
    void openHelp();
    void openVoortgang(); // the parents' view, Ctrl+Shift+V
    void muziekAanUit();
    void muziekWisselen();
    void afsluiten();
    void wisselScherm(int nummer);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void toonSom();
    void toonPunten();
    // Carries out one step that the rules say follows a digit click.
    void voerUit(const Stap& stap, const Antwoord& antwoord);
    void verbind();

    const QString lblNaam_;
    Platform platform_;
    Spel spel_;
    // Every control lies on it; in a window larger than the layout it stands in the middle.
    Middenvlak* vlak_;
    Bedieningen b_;
    StatusRegel status_;
    MarkeringKeuze* keuze_;
    MarkeringTekening* tekening_;
    CijferKnoppen* cijfers_;
    Werkbalk* werkbalk_;
    Instellingen* instellingen_;
    Marquee marquee_;
    QTimer* tmrTitel_;
    Mascotte* mascotte_ = nullptr;
    QPixmap achtergrond_;
    QByteArray GeluidGoed, GeluidFout;
    VoortgangOpname opname_;
    Voorlezer voorlezer_;
    bool geladen_ = false;
};
