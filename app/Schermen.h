#pragma once

#include "Configuratie.h"
#include "Platform.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "Poortvraag.h"
#include "Rekenscherm.h"
#include "ZijScherm.h"
#include "frmEinde.h"
#include "frmHelp.h"
#include "frmVoortgang.h"

class frmIntro;
class frmMuziek;
class OefenStartLader;

// The screen flow of the program, in one place: which screen opens which, who hands what over,
// and when each screen is created, hidden, shown again and discarded. Screens ask for others
// only through their signals.
class Schermen : public QObject {
    Q_OBJECT
public:
    explicit Schermen(const Platform& platform, QObject* parent = nullptr);
    ~Schermen() override;

    // The player, once the start-up has asked the name.
    Speler SpelerNaam;
    // Whether the sound module could not be loaded; the info screen says so.
    std::function<bool()> geluidStil;
    // The settings read at the start: the class list for the name prompt, the class database for the view.
    Configuratie configuratie;
    // Whether Ctrl+Shift+V in a game opens the parents' view at all (a school may turn it off).
    bool voortgangAan = true;

    // Shows the splash; its clock asks for the start sequence.
    frmIntro* begin();
    // Music, the name prompt, the four-digit game screen; the splash closes.
    void startVolgorde(frmIntro* intro);
    // Reads what the record knows of the player's practice, off this thread: the game screen comes at
    // once, and the child's model and choice of sums made to measure count from the moment they are read.
    void leesOefening(const QString& voortgangPad);
    // Creates the hidden music host and starts the start tune.
    void startMuziek();
    QString vraagNaam(QWidget* parent);
    // Opens a fresh game screen of variant 1, 2 or 3 with the player's name; it replaces the
    // screen that is open.
    Rekenscherm* openSpel(int nummer);
    // Opens the score board or the info screen in place of the game screen `nummer`.
    ZijScherm* openScores(int nummer);
    ZijScherm* openInfo(int nummer);
    // One more help screen beside the game screen.
    frmHelp* openHelp();
    // The parents' view beside the game screen, one at a time, once the adults' question is answered;
    // nothing when it is not, or when the view is turned off.
    frmVoortgang* openVoortgang();
    // The way out: the farewell screen, the music silent, the game screen closed.
    frmEinde* verlaat();
    // Something took a window away without asking (a crashed window manager): the program ends
    // cleanly rather than running on unseen.
    void beeindig();
    // A window was taken away from outside: a help screen is simply gone; any other ends the program.
    void vensterWeg(QWidget* venster);

    Rekenscherm* spel() const { return spel_; }
    ZijScherm* zijScherm() const { return zij_; }
    QList<frmHelp*> helpSchermen() const;
    frmEinde* einde() const { return einde_; }
    frmVoortgang* voortgang() const { return voortgang_; }
    frmMuziek* muziek() const { return muziek_.get(); }
    bool gaatWeg() const { return weg_; }

Q_SIGNALS:
    // The program is to end with this status.
    void eindeProgramma(int status);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZijScherm* staIn(ZijScherm* zij, int nummer);
    void keerTerug(ZijScherm* zij);
    void houdHelpBoven();

    Platform platform_;
    std::unique_ptr<frmMuziek> muziek_;
    QPointer<Rekenscherm> spel_;
    QPointer<ZijScherm> zij_;
    QList<QPointer<frmHelp>> help_;
    QPointer<frmEinde> einde_;
    QPointer<frmVoortgang> voortgang_;
    std::unique_ptr<OefenStartLader> oefenLader_;
    Poortvraag poort_;
    bool weg_ = false;
};
