/*
 * Builds the labels, digit buttons and panels of one game screen and hands them back as a struct
 * of bare pointers. Fixed places are written here in twips; those that depend on the number of
 * columns come from the variant that `spel` holds. The lists are filled in index order, and other
 * code relies on that order to know which digit or column an entry stands for. The digit buttons
 * start disabled and the picture starts hidden, so the screen needs its game to bring them to
 * life.
 */
#include "Bedieningen.h"

#include "Opmaak.h"

#include "Spel.h"
#include "Toegankelijk.h"
#include "Twips.h"
#include "Variant.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace Bouw;

Bedieningen Bedieningen::bouw(QWidget* s, const Spel& spel)
{
    const Variant& v = spel.variant();
    // Empty braces set every pointer to null until its control is made below.
    Bedieningen b{};
    const QFont instructie = arial(15.75);
    b.Label4 = tekst(s, QStringLiteral("Label4"), QStringLiteral("Doe je best en los zoveel mogelijk sommen op."), 240,
                     120, instructie, Kleur::marine);
    b.lblWoord2 = tekst(s, QStringLiteral("lblWoord2"), QStringLiteral("Eerst klik je op een vraagteken."), 240, 480,
                        instructie, Kleur::marine);
    b.Label1 = tekst(s, QStringLiteral("Label1"), QStringLiteral("Klik daarna op het juiste cijfer (gele knopjes)."),
                     240, 840, instructie, Kleur::marine);

    const QFont cijfer = arial(48);
    for (int i = 0; i < 2 * v.n; ++i) {
        // One list holds both rows: the first n entries are the upper number, the next n the
        // lower. With n = 4, index 1 and index 5 both give column 1, at y 1200 and y 2280.
        const int y = i < v.n ? 1200 : 2280;
        auto* l = vak(s, arrayNaam("lblGetal1", i), QStringLiteral("0"), v.kolomX(i % v.n), y, 615, 975, cijfer,
                      Kleur::marine);
        l->setCursor(Qt::PointingHandCursor);
        b.lblGetal1.append(l);
    }
    // One place more than the numbers have, for the last carry: 999 + 999 = 1998 needs four.
    for (int j = 0; j <= v.n; ++j)
        b.lblGetal3.append(vak(s, arrayNaam("lblGetal3", j), QStringLiteral("0"), v.resultaatX(j), 3600, 615, 975,
                               cijfer, Kleur::rood));
    // The accessible name is asked of `spel` through a captured reference, so `spel` must outlive
    // its use by this label.
    b.lblOperand =
        vak(s, QStringLiteral("lblOperand"), QStringLiteral("+"), v.plusX, 2280, 615, 975, cijfer, Kleur::rood);
    // A reader hears the whole sum at once from its "+" sign; the places can be walked one by one.
    Toegankelijk::zet(b.lblOperand,
                      {.rol = [] { return QAccessible::StaticText; }, .naam = [&spel] { return spel.somTekst(); }});
    // The bar is 8 pixels thick, centred on its y.
    b.Line1 = maak<QLabel>(s, QStringLiteral("Line1"));
    // The 4 and the 8 are pixels already and stay outside the conversion from twips.
    b.Line1->setGeometry(Twips::toPx(v.lijnVan), Twips::toPx(3480) - 4, Twips::toPx(v.lijnTot - v.lijnVan), 8);
    b.Line1->setStyleSheet(QStringLiteral("background: %1;").arg(Kleur::rood.name()));

    b.Label8 = tekst(s, QStringLiteral("Label8"), QStringLiteral("Je punten :"), 9480, 1440, arial(15.75, true, true),
                     Kleur::rood);
    b.lblScore = tekst(s, QStringLiteral("lblScore"), QStringLiteral("0"), 9720, 1800, arial(27.75), Kleur::rood);
    b.lblScore->setAlignment(Qt::AlignCenter);

    b.imgAnimGif0 = maak<QLabel>(s, QStringLiteral("imgAnimGif(0)"));
    b.imgAnimGif0->setGeometry(Twips::rect(9120, 2640, 2370, 2865));
    b.imgAnimGif0->setScaledContents(true);
    b.imgAnimGif0->hide();

    b.shp01 = rechthoek(s, QStringLiteral("shp01"), 240, 5400, 11535, 1935, Kleur::teal,
                        QStringLiteral("border: 3px solid %1;").arg(Kleur::lichtgeel.name()));
    // Made after shp01, so that it lies above that panel instead of being covered by it.
    b.Frame1 = rechthoek(s, QStringLiteral("Frame1"), 360, 5520, 11295, 1215, Kleur::teal);
    const QFont knopFont = arial(36);
    for (int d = 0; d <= 9; ++d) {
        auto* k = maak<QPushButton>(b.Frame1, arrayNaam("cmdCijfer", d));
        k->setText(QString::number(d));
        k->setFont(knopFont);
        // Places count from the left of Frame1: button 9 starts at 10080 and ends at 10965, within
        // the width of 11295.
        k->setGeometry(Twips::rect(360 + 1080 * d, 120, 885, 915));
        // Without tracking, a button gets move events only while a mouse button is held down, and
        // CijferKnoppen could not colour the one under the pointer.
        k->setMouseTracking(true);
        // A click on a digit leaves the keyboard focus where it was.
        k->setFocusPolicy(Qt::NoFocus);
        zetKnopKleur(k, Kleur::geel);
        k->setEnabled(false);
        k->setAccessibleName(QStringLiteral("Cijfer %1").arg(d));
        // The index in this list is the digit itself; CijferKnoppen sends it on as such.
        b.cmdCijfer.append(k);
    }

    const QFont zin = arial(15.75), getal = arial(21.75);
    // From left to right the line reads lbl04, lblScore2, lbl01, lblScore3, lbl03; its words start
    // empty.
    b.lbl04 = tekst(s, QStringLiteral("lbl04"), QString(), 480, 6840, zin, Kleur::geel);
    b.lbl04->setAlignment(Qt::AlignRight | Qt::AlignTop);
    b.lblScore2 = tekst(s, QStringLiteral("lblScore2"), QStringLiteral("0"), 3060, 6720, getal, Kleur::cyaan);
    b.lbl01 = tekst(s, QStringLiteral("lbl01"), QString(), 3840, 6840, zin, Kleur::geel);
    b.lblScore3 = tekst(s, QStringLiteral("lblScore3"), QStringLiteral("0"), 9720, 6720, getal, Kleur::cyaan);
    b.lbl03 = tekst(s, QStringLiteral("lbl03"), QString(), 10560, 6840, zin, Kleur::geel);

    return b;
}

QString Bedieningen::instructies() const
{
    return QStringList{Label4->text(), lblWoord2->text(), Label1->text()}.join(QLatin1Char('\n'));
}
