/*
 * Turns clicks on the digit buttons into one signal carrying the digit, and colours the button
 * under the pointer. An event filter on the screen and on each button sees the pointer's moves. It
 * only watches: the events still reach their widgets.
 */
#include "CijferKnoppen.h"

#include "Kleur.h"
#include "Opmaak.h"

#include <QEvent>
#include <QPushButton>

CijferKnoppen::CijferKnoppen(QWidget* scherm, const QList<QPushButton*>& knoppen)
    : QObject(scherm), scherm_(scherm), knoppen_(knoppen)
{
    for (int d = 0; d < knoppen_.size(); ++d) {
        // The position in the list is sent as the digit, so the buttons must come in order from 0.
        connect(knoppen_.at(d), &QPushButton::clicked, this, [this, d] { Q_EMIT geklikt(d); });
        knoppen_.at(d)->installEventFilter(this);
    }
    scherm_->installEventFilter(this);
}

void CijferKnoppen::zetAan(bool aan)
{
    for (QPushButton* k : knoppen_)
        k->setEnabled(aan);
}

void CijferKnoppen::cmdCijfer_MouseMove(int d)
{
    // All go yellow first, so that at most one stays light blue.
    Form_MouseMove();
    zetKnopKleur(knoppen_.at(d), Kleur::cyaan);
}

void CijferKnoppen::Form_MouseMove()
{
    for (QPushButton* k : knoppen_)
        zetKnopKleur(k, Kleur::geel);
}

bool CijferKnoppen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    if (watched == scherm_) {
        Form_MouseMove();
        return false;
    }
    const int d = knoppen_.indexOf(qobject_cast<QPushButton*>(watched));
    // A disabled button passes its moves to the panel, as it always has.
    if (d >= 0 && knoppen_.at(d)->isEnabled())
        cmdCijfer_MouseMove(d);
    return false;
}
