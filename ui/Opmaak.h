#pragma once

#include "Kleur.h"

#include <QFont>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// Arial at a point size; bold unless told otherwise.
QFont arial(double punten, bool vet = true, bool onderlijnd = false, bool schuin = false);
// Sets a control's text colour.
void zetKleur(QWidget* w, const QColor& kleur);
// Sets the background a button shows; the focus ring is blue.
void zetKnopKleur(QPushButton* knop, const QColor& kleur);
// A main window of the game: a title bar without buttons of its own.
void zetVensterZonderKnoppen(QWidget* venster);
// Fills a window or a plain control with one colour.
void zetAchtergrond(QWidget* w, const QColor& kleur);
// The button that leaves a screen: it has the focus when the screen opens, so Enter and Space
// press it, and Escape presses it from anywhere on the screen.
void zetSluitKnop(QWidget* scherm, QPushButton* knop);

// Builders that place controls in twips; every control gets its name as its object name.
namespace Bouw {
template <typename T> T* maak(QWidget* ouder, const QString& naam)
{
    auto* w = new T(ouder);
    w->setObjectName(naam);
    // Moves over a control never count as moves over the bare window.
    w->setAttribute(Qt::WA_NoMousePropagation);
    return w;
}

// The name of element i of a control array: "lblNaam(3)".
QString arrayNaam(const char* naam, int i);
// A label that sizes itself to its text, its top-left corner at (x, y).
QLabel* tekst(QWidget* ouder, const QString& naam, const QString& t, int x, int y, const QFont& f, const QColor& kleur);
// A label of a fixed place and size.
QLabel* vak(QWidget* ouder, const QString& naam, const QString& t, int x, int y, int w, int h, const QFont& f,
            const QColor& kleur, Qt::Alignment a = Qt::AlignHCenter | Qt::AlignTop);
// A filled rectangle, with an optional style-sheet border.
QFrame* rechthoek(QWidget* ouder, const QString& naam, int x, int y, int w, int h, const QColor& vul,
                  const QString& rand = {});
// A picture stretched to its place; the picture is set later.
QLabel* beeld(QWidget* ouder, const QString& naam, int x, int y, int w, int h);
// A horizontal or vertical line from (x1, y1) to (x2, y2), `dikte` pixels wide and centred on that
// line. It lies over the controls made before it and lets the mouse through.
QWidget* lijn(QWidget* ouder, const QString& naam, int x1, int y1, int x2, int y2, const QColor& kleur, int dikte = 1);
// A push button drawn in its own background colour.
QPushButton* knop(QWidget* ouder, const QString& naam, const QString& t, int x, int y, int w, int h, const QFont& f,
                  const QColor& achtergrond);
} // namespace Bouw
