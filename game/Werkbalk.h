#pragma once

#include <QKeyCombination>
#include <QList>
#include <QObject>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QWidget;

// The seven pictures on the light yellow strip below the digit panel. A picture acts on a click:
// pressed and released over it. Each action is a signal; the game screen passes them on.
class Werkbalk : public QObject {
    Q_OBJECT
public:
    enum class Actie { Info, Muziek, Muziek2, Help, Scores, Instellen, Sluiten };
    // One picture, left to right: what it does, its control, its picture, its tool tip and the key
    // that does the same (the one desktop programs use where there is one).
    struct Knop {
        Actie actie;
        QLabel* Werkbalk::*veld;
        const char* naam;
        const char* beeld;
        const char* tip;
        QKeyCombination toets;
    };
    static const std::array<Knop, 7> knoppen;

    explicit Werkbalk(QWidget* scherm);

    QFrame* shp1;
    QLabel *imgInfo, *imgMuziek, *imgMuziek2, *imgHelp, *imgScores, *imgInstellen, *imgSluiten;

    // Does what a click on the action's picture does; the keyboard goes through here. `reden` tells
    // what asked: a screen opened by keys shows where the keys are.
    void activeer(Actie actie, Qt::FocusReason reden = Qt::ShortcutFocusReason);
    // The toolbar by keyboard on `scherm`, with the keys desktop programs use where there is one; a key
    // acts only while `bereikbaar` says the toolbar can be reached.
    void maakSneltoetsen(QWidget* scherm, const std::function<bool()>& bereikbaar);

Q_SIGNALS:
    void info();
    void muziek();
    void muziek2();
    void help();
    void scores();
    void instellen(Qt::FocusReason reden);
    void sluiten();
};
