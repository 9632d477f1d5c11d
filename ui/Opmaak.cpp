/*
 * Builds the controls of the screens and sets their colours, fonts and keys. The builders in Bouw
 * all start from maak, which makes the parent the owner, and then turn twips into pixels through
 * Twips. Plain text colours go through the palette, while buttons and rectangles carry a style
 * sheet, so a later colour change has to use the same road as the control was made with.
 */
#include "Opmaak.h"

#include "Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

QFont arial(double punten, bool vet, bool onderlijnd, bool schuin)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punten);
    f.setBold(vet);
    f.setUnderline(onderlijnd);
    f.setItalic(schuin);
    return f;
}

void zetKleur(QWidget* w, const QColor& kleur)
{
    QPalette p = w->palette();
    if (p.color(QPalette::WindowText) == kleur && p.color(QPalette::Text) == kleur)
        return;
    p.setColor(QPalette::WindowText, kleur);
    p.setColor(QPalette::Text, kleur);
    p.setColor(QPalette::ButtonText, kleur);
    w->setPalette(p);
}

void zetKnopKleur(QPushButton* knop, const QColor& kleur)
{
    // The property remembers the colour last set here. A button without it yields an invalid
    // colour, so the first call for a valid one always goes through, also on a button made by
    // Bouw::knop, whose whole style sheet is then replaced.
    if (knop->property("kleur").value<QColor>() == kleur)
        return;
    knop->setProperty("kleur", kleur);
    knop->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: black; border: 2px outset #d0d0a0; }"
                                       "QPushButton:disabled { color: #808080; }"
                                       "QPushButton:focus { border: 3px solid #0000ff; }")
                            .arg(kleur.name()));
}

void zetVensterZonderKnoppen(QWidget* venster)
{
    // CustomizeWindowHint drops the default decorations, leaving just the title. Changing the
    // flags hides a window that is already shown, so this belongs before show().
    venster->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void zetAchtergrond(QWidget* w, const QColor& kleur)
{
    // Without this a plain child widget would let its parent show through, whatever its palette
    // says.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kleur);
    w->setPalette(p);
}

void zetSluitKnop(QWidget* scherm, QPushButton* knop)
{
    // Outside a dialog a button takes Enter only when it is told to.
    knop->setAutoDefault(true);
    knop->setFocus();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), scherm);
    // click() does nothing on a disabled button, so Escape is then without effect as well.
    QObject::connect(escape, &QShortcut::activated, knop, &QPushButton::click);
}

QString Bouw::arrayNaam(const char* naam, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(naam)).arg(i);
}

QLabel* Bouw::tekst(QWidget* ouder, const QString& naam, const QString& t, int x, int y, const QFont& f,
                    const QColor& kleur)
{
    auto* l = maak<QLabel>(ouder, naam);
    l->setFont(f);
    zetKleur(l, kleur);
    l->setText(t);
    l->move(Twips::point(x, y));
    // Measured last, as the size depends on both font and text; a later setText does not resize
    // the label.
    l->adjustSize();
    return l;
}

QLabel* Bouw::vak(QWidget* ouder, const QString& naam, const QString& t, int x, int y, int w, int h, const QFont& f,
                  const QColor& kleur, Qt::Alignment a)
{
    auto* l = maak<QLabel>(ouder, naam);
    l->setFont(f);
    zetKleur(l, kleur);
    l->setAlignment(a);
    l->setText(t);
    l->setGeometry(Twips::rect(x, y, w, h));
    return l;
}

QFrame* Bouw::rechthoek(QWidget* ouder, const QString& naam, int x, int y, int w, int h, const QColor& vul,
                        const QString& rand)
{
    auto* f = maak<QFrame>(ouder, naam);
    f->setGeometry(Twips::rect(x, y, w, h));
    // The selector by object name keeps fill and border off frames and labels placed inside. The
    // name must therefore be a plain style-sheet identifier.
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; %3 }").arg(naam, vul.name(), rand));
    return f;
}

QLabel* Bouw::beeld(QWidget* ouder, const QString& naam, int x, int y, int w, int h)
{
    auto* l = maak<QLabel>(ouder, naam);
    l->setGeometry(Twips::rect(x, y, w, h));
    l->setScaledContents(true);
    return l;
}

QWidget* Bouw::lijn(QWidget* ouder, const QString& naam, int x1, int y1, int x2, int y2, const QColor& kleur, int dikte)
{
    auto* l = maak<QWidget>(ouder, naam);
    zetAchtergrond(l, kleur);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Each end point is covered by a square of the line's width, as a wide pen draws it.
    const int voor = (dikte - 1) / 2, na = dikte - 1 - voor;
    // A rectangle made from two points includes both, so a horizontal line of width 1 is one pixel
    // high. Width 4 gives voor 1 and na 2: the odd pixel goes below or to the right.
    l->setGeometry(QRect(Twips::point(x1, y1), Twips::point(x2, y2)).normalized().adjusted(-voor, -voor, na, na));
    return l;
}

QPushButton* Bouw::knop(QWidget* ouder, const QString& naam, const QString& t, int x, int y, int w, int h,
                        const QFont& f, const QColor& achtergrond)
{
    auto* k = maak<QPushButton>(ouder, naam);
    k->setText(t);
    k->setFont(f);
    k->setGeometry(Twips::rect(x, y, w, h));
    k->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: black; border: 2px outset %2; }"
                                    "QPushButton:focus { border: 2px solid #0000ff; }")
                         .arg(achtergrond.name(), achtergrond.darker(130).name()));
    return k;
}
