/*
 * Turns a left press on a mark's label, an accessibility action or a key into one signal, gekozen,
 * with the place's index. Which marks are waiting is asked of Spel each time and never changed
 * here; whoever receives the signal decides whether the choice counts. The only state that changes
 * is the place of the ring, which the keys move and the screen paints through teken.
 */
#include "MarkeringKeuze.h"

#include "Kleur.h"
#include "Spel.h"
#include "Toegankelijk.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

MarkeringKeuze::MarkeringKeuze(QWidget* scherm, const QList<QLabel*>& markeringen, const Spel& spel)
    : QObject(scherm), scherm_(scherm), markeringen_(markeringen), spel_(spel)
{
    const int n = spel_.n();
    for (int i = 0; i < markeringen_.size(); ++i) {
        QLabel* l = markeringen_.at(i);
        l->installEventFilter(this);
        // A reader hears what the place shows and where it stands; a waiting mark can be chosen.
        const QString plaats = QStringLiteral(", kolom %1 van rechts, %2")
                                   .arg(n - i % n)
                                   .arg(i < n ? QStringLiteral("bovenste getal") : QStringLiteral("onderste getal"));
        // Asked anew at each call, so role and name follow the state of the mark without being set
        // again.
        auto vraag = [this, i] { return spel_.markering(i) != Markering::Getoond; };
        Toegankelijk::zet(
            l, {.rol = [vraag] { return vraag() ? QAccessible::Button : QAccessible::StaticText; },
                .naam = [this, i, vraag,
                         plaats] { return (vraag() ? QStringLiteral("Vraagteken") : spel_.tekst(i)) + plaats; },
                .doe = [this, i] { Q_EMIT gekozen(i); },
                .bruikbaar = [this,
                              i] { return spel_.markering(i) == Markering::Wachtend && !spel_.aanHetAntwoorden(); }});
    }
}

void MarkeringKeuze::stap(int richting)
{
    scherm_->setFocus(Qt::TabFocusReason);
    // With no waiting mark to go to, the ring stays where it is, though the screen has taken the
    // focus.
    const int plaats = spel_.volgendeWachtende(ring_, richting);
    if (plaats >= 0)
        zetRing(plaats);
}

bool MarkeringKeuze::toets(int key)
{
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        stap(1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        stap(-1);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The ring stays until wis is called, so a refused choice leaves it standing. Without a
        // ring the key still counts as handled.
        if (ring_ >= 0)
            Q_EMIT gekozen(ring_);
        return true;
    default:
        return false;
    }
}

void MarkeringKeuze::wis()
{
    zetRing(-1);
}

void MarkeringKeuze::zetRing(int plaats)
{
    if (plaats == ring_)
        return;
    // Repaint where the ring was and where it goes.
    for (int i : {ring_, plaats})
        if (i >= 0)
            scherm_->update(plek(i).adjusted(-2, -2, 2, 2)); // with the ring's pen
    ring_ = plaats;
}

void MarkeringKeuze::teken(QPainter& p) const
{
    if (ring_ < 0)
        return;
    // Round, thin and black, outside the mark's own frame: unlike any state of a mark.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Kleur::zwart, 2));
    p.setBrush(Qt::NoBrush);
    // The pen reaches 1 pixel to each side of its line, so the inset of 1 keeps the stroke within
    // plek.
    p.drawRoundedRect(QRectF(plek(ring_)).adjusted(1, 1, -1, -1), 8, 8);
    p.restore();
}

QRect MarkeringKeuze::plek(int i) const
{
    // A label of 40 by 60 at (100, 50) on the screen gives a ring of 58 by 72 at (91, 44).
    const QLabel* l = markeringen_.at(i);
    return QRect(l->mapTo(scherm_, QPoint()), l->size()).adjusted(-9, -6, 9, 6);
}

bool MarkeringKeuze::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first, as only a mouse event may be cast.
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    const int i = markeringen_.indexOf(qobject_cast<QLabel*>(watched));
    if (i < 0)
        return false;
    Q_EMIT gekozen(i);
    // The press ends here and does not go on to the label or its parents.
    return true;
}
