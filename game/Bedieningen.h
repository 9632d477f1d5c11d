#pragma once

#include "Opmaak.h"

#include <QList>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class Spel;

// The controls of a game screen, placed in twips as the layout gives them. The same builder
// serves the three variants; only the variant's table differs.
struct Bedieningen {
    QLabel *Label4, *lblWoord2, *Label1;
    QList<QLabel*> lblGetal1, lblGetal3;
    QLabel *lblOperand, *Line1;
    QLabel *Label8, *lblScore;
    QLabel* imgAnimGif0;
    QFrame *shp01, *Frame1;
    QList<QPushButton*> cmdCijfer;
    QLabel *lbl04, *lblScore2, *lbl01, *lblScore3, *lbl03;

    // The three lines of instructions, as they are read aloud.
    QString instructies() const;

    // The controls of the variant of `spel`; a reader hears the sum that `spel` holds.
    static Bedieningen bouw(QWidget* scherm, const Spel& spel);
};
