#pragma once

#include <QColor>
#include <QFont>
#include <QList>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
struct Variant;

// Colours of the game screen, (red, green, blue).
namespace Kleur {
inline const QColor marine{0, 0, 128};
inline const QColor groen{0, 255, 0};
inline const QColor blauw{0, 0, 255};
inline const QColor donkerrood{192, 0, 0};
inline const QColor rood{255, 0, 0};
inline const QColor geel{255, 255, 0};
inline const QColor cyaan{0, 255, 255};
inline const QColor lichtgeel{255, 255, 192};
inline const QColor teal{0, 128, 128};
inline const QColor lichtgrijs{224, 224, 224};
} // namespace Kleur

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
    QFrame* shp1;
    QLabel *imgInfo, *imgMuziek, *imgMuziek2, *imgHelp, *imgScores, *imgInstellen, *imgSluiten;
    QGroupBox* fraInstellen;
    QLabel* Label2;
    QList<QRadioButton*> optAantalCijfers;
    QPushButton* cmdSluiten;

    QList<QLabel*> toolbar() const
    {
        return {imgInfo, imgMuziek, imgMuziek2, imgHelp, imgScores, imgInstellen, imgSluiten};
    }

    static Bedieningen bouw(QWidget* scherm, const Variant& variant);
};

// Arial at a point size; bold unless told otherwise.
QFont arial(double punten, bool vet = true, bool onderlijnd = false);
// Sets a label's text colour.
void zetKleur(QWidget* w, const QColor& kleur);
// Sets the background a digit button shows.
void zetKnopKleur(QPushButton* knop, const QColor& kleur);
