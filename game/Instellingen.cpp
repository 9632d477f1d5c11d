#include "Instellingen.h"

#include "Opmaak.h"
#include "Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

Instellingen::Instellingen(QWidget* scherm, int eigen, bool opMaat) : QObject(scherm)
{
    fraInstellen = Bouw::maak<QGroupBox>(scherm, QStringLiteral("fraInstellen"));
    fraInstellen->setTitle(QStringLiteral("Instellingen"));
    // Taller by the check box under the options; its top stays, so that the options stay over the digit panel.
    fraInstellen->setGeometry(Twips::rect(2880, 4920, 2775, 2535));
    fraInstellen->setFont(arial(12));
    fraInstellen->setStyleSheet(QStringLiteral("QGroupBox { background: %1; border: 1px solid #808080; "
                                               "margin-top: 0px; padding-top: 8px; }"
                                               "QGroupBox::title { color: %2; subcontrol-origin: padding; "
                                               "left: 8px; top: -2px; }")
                                    .arg(Kleur::lichtgeel.name(), Kleur::rood.name()));
    Label2 = Bouw::vak(fraInstellen, QStringLiteral("Label2"), QStringLiteral("Kies getallen met :"), 240, 360, 2175,
                       375, arial(12), Kleur::blauw, Qt::AlignLeft | Qt::AlignTop);
    const int optY[] = {720, 1080, 1440}, optW[] = {1455, 1335, 1335};
    for (int k = 0; k < 3; ++k) {
        auto* o = Bouw::maak<QRadioButton>(fraInstellen, Bouw::arrayNaam("optAantalCijfers", k));
        o->setText(QStringLiteral("%1 cijfers").arg(k + 3));
        o->setFont(arial(12));
        zetKleur(o, Kleur::donkerrood);
        o->setGeometry(Twips::rect(240, optY[k], optW[k], 255));
        o->setChecked(k + 1 == eigen);
        o->installEventFilter(this);
        // The arrow keys move between the options and pick them, as a click does.
        connect(o, &QRadioButton::toggled, this, [this, k](bool aan) {
            if (aan)
                Q_EMIT gekozen(k + 1);
        });
        optAantalCijfers.append(o);
    }
    chkOpMaat = Bouw::maak<QCheckBox>(fraInstellen, QStringLiteral("chkOpMaat"));
    chkOpMaat->setText(QStringLiteral("Sommen op maat"));
    chkOpMaat->setAccessibleName(chkOpMaat->text());
    chkOpMaat->setFont(arial(12));
    zetKleur(chkOpMaat, Kleur::donkerrood);
    chkOpMaat->setGeometry(Twips::rect(240, 1740, 2415, 255));
    chkOpMaat->setChecked(opMaat);
    chkOpMaat->installEventFilter(this);
    connect(chkOpMaat, &QCheckBox::toggled, this, &Instellingen::opMaatGekozen);
    cmdSluiten = Bouw::maak<QPushButton>(fraInstellen, QStringLiteral("cmdSluiten"));
    cmdSluiten->setText(QStringLiteral("Sluiten"));
    cmdSluiten->setFont(arial(15.75, false));
    cmdSluiten->setGeometry(Twips::rect(840, 2040, 1095, 435));
    cmdSluiten->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 2px outset #a0d0d0; }"
                                             "QPushButton:focus { border: 2px solid #0000ff; }")
                                  .arg(Kleur::cyaan.name()));
    cmdSluiten->installEventFilter(this);
    connect(cmdSluiten, &QPushButton::clicked, this, &Instellingen::sluiten);
    fraInstellen->hide();
}

void Instellingen::toon(QWidget* cijferPaneel, Qt::FocusReason reden)
{
    // The digit panel has a native window of its own (the pointer cage confines to it), and the X
    // server hands a click to the topmost window under it: the panel gets one too, above it.
    cijferPaneel->winId();
    fraInstellen->setAttribute(Qt::WA_NativeWindow);
    fraInstellen->show();
    fraInstellen->raise();
    for (QRadioButton* o : optAantalCijfers)
        if (o->isChecked())
            o->setFocus(reden);
}

bool Instellingen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter closes the panel from any of its controls.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT sluiten();
            return true;
        }
        // The check box lies below the options: the arrows lead there and back, the space bar ticks it.
        if (key == Qt::Key_Down && watched == optAantalCijfers.last()) {
            chkOpMaat->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key == Qt::Key_Up && watched == chkOpMaat) {
            optAantalCijfers.last()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
