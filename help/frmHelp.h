#pragma once

#include "HelpScroll.h"
#include "RegelTekenaar.h"

#include <QImage>
#include <QMargins>
#include <QWidget>

#include <optional>

class QPushButton;
class QTimer;
class Vlak;

// The help screen: the help text scrolling up over a blue gradient. Each frame is composed off
// screen and brought onto the pane in one copy, so the scroll never flickers. It closes itself by
// its button, which shows once the whole text has passed.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Paints the blue-to-black gradient on a surface, measured in twips as the bands are laid out.
    static void TekenAchtergrond(QImage& vlak);

    Vlak* picEinde;        // the visible pane, showing the last frame
    QPushButton* cmdEinde; // "Sluiten"
    QTimer* tmrVeld;       // one scroll step per tick
    QImage picBuffer;      // where each frame is composed
    QImage picBackBuffer;  // the gradient, painted once per pass
    HelpScroll scroll;

    // The middle of the game screen's layout on the screen, where the help screen stands, and the
    // frame the desktop draws around the game screen, which goes for the help screen's own until
    // that is known.
    void zetMidden(QPoint midden, QMargins rand)
    {
        midden_ = midden;
        vensterRand_ = rand;
    }

    // The middle of the game's layout that has its corner at `hoek`.
    static QPoint opmaakMidden(QPoint hoek);

    // Drawn inside `venster`, on the middle of the game's layout there, instead of in a window of
    // its own: where the desktop places every window itself, away from the layout.
    void legIn(QWidget* venster);

public Q_SLOTS:
    void tmrVeld_Timer();
    void cmdEinde_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void laadStappen();
    void naarZijnPlaats();
    void stelSamen();
    // The close button as the scroll has it.
    void toonKnop();

    RegelTekenaar regels_;
    int rand_; // the height of a line of text, in pixels
    bool geladen_ = false;
    std::optional<QPoint> midden_;
    QMargins vensterRand_;
};
