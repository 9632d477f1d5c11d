#pragma once

#include "Opmaak.h"

#include <QLabel>

// A label of the views: navy, wrapping, named for the tests that find it.
inline QLabel* etiket(QWidget* ouder, const char* naam, const QFont& f)
{
    auto* l = new QLabel(ouder);
    l->setObjectName(QLatin1String(naam));
    l->setFont(f);
    l->setWordWrap(true);
    zetKleur(l, Kleur::marine);
    return l;
}
