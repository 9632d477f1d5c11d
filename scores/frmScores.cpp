#include "frmScores.h"

#include "Opmaak.h"

#include <QPushButton>

frmScores::frmScores(QWidget* parent) : ZijScherm(QStringLiteral("frmScores"), Kleur::lichtoranje, parent)
{
    setWindowTitle(QStringLiteral("   DE BESTE RESULTATEN BIJ REKEN-UIL"));
    cmdSluiten = Bouw::knop(this, QStringLiteral("cmdSluiten"), QStringLiteral("Sluiten"), 5040, 5400, 1455, 615,
                            arial(18, false), Kleur::zilver);
    connect(cmdSluiten, &QPushButton::clicked, this, &ZijScherm::sluit);
}
