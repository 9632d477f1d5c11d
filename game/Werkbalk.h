#pragma once

#include <QList>
#include <QObject>

class QFrame;
class QLabel;
class QWidget;

// The seven pictures on the light yellow strip below the digit panel. A picture acts on a click:
// pressed and released over it. Each action is a signal; the game screen passes them on.
class Werkbalk : public QObject {
    Q_OBJECT
public:
    explicit Werkbalk(QWidget* scherm);

    QFrame* shp1;
    QLabel *imgInfo, *imgMuziek, *imgMuziek2, *imgHelp, *imgScores, *imgInstellen, *imgSluiten;
    QList<QLabel*> beelden() const
    {
        return {imgInfo, imgMuziek, imgMuziek2, imgHelp, imgScores, imgInstellen, imgSluiten};
    }

    // Does what a click on picture i (0 to 6, left to right) does; the keyboard goes through here.
    void activeer(int i);

Q_SIGNALS:
    void info();
    void muziek();
    void muziek2();
    void help();
    void scores();
    void instellen();
    void sluiten();
};
