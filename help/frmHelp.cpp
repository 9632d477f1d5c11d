#include "frmHelp.h"

#include "Opmaak.h"

#include <QPushButton>

frmHelp::frmHelp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("   UITLEG  BIJ  REKEN-UIL"));
    cmdEinde = Bouw::knop(this, QStringLiteral("cmdEinde"), QStringLiteral("Sluiten"), 3720, 4320, 1215, 495,
                          arial(15.75, false), Kleur::cyaan);
    connect(cmdEinde, &QPushButton::clicked, this, &QWidget::close);
}
