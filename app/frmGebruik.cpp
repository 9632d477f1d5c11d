#include "frmGebruik.h"

#include "LinkOpener.h"
#include "Opmaak.h"

#include <QPushButton>

frmGebruik::frmGebruik(LinkOpener& links, QWidget* parent)
    : ZijScherm(QStringLiteral("frmGebruik"), Kleur::lichtgrijs, parent), links_(links)
{
    setWindowTitle(QStringLiteral("   KLAVER - Uw partner in educatieve software"));
    cmdSluit =
        Bouw::knop(this, QStringLiteral("cmdSluit"), QStringLiteral("Ik heb de overeenkomst gelezen en ga &akkoord"),
                   4680, 7440, 3375, 615, arial(9.75), Kleur::lichtgrijs);
    connect(cmdSluit, &QPushButton::clicked, this, &ZijScherm::sluit);
}
