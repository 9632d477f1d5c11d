#include "Instellingen.h"

#include "Opmaak.h"
#include "Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

Instellingen::Instellingen(QWidget* scherm, int eigen, bool opMaat, bool voorlezen)
    : QObject(scherm), eigen_(eigen), gekozen_(eigen)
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
    // Closer rows than the panel first had, to make room for the second tick within the same frame.
    Label2 = Bouw::vak(fraInstellen, QStringLiteral("Label2"), QStringLiteral("Kies getallen met :"), 240, 300, 2175,
                       315, arial(12), Kleur::blauw, Qt::AlignLeft | Qt::AlignTop);
    const int optY[] = {630, 900, 1170}, optW[] = {1455, 1335, 1335};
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
                Q_EMIT gekozen(gekozen_ = k + 1);
        });
        optAantalCijfers.append(o);
    }
    chkOpMaat = vinkje(QStringLiteral("chkOpMaat"), QStringLiteral("Sommen op maat"), 1440, opMaat);
    chkOpMaat->setToolTip(QStringLiteral("Het spel kiest sommen die bij jou passen: niet te makkelijk en niet te "
                                         "moeilijk. Dat begint bij de volgende som."));
    connect(chkOpMaat, &QCheckBox::toggled, this, &Instellingen::opMaatGekozen);
    chkVoorlezen = vinkje(QStringLiteral("chkVoorlezen"), QStringLiteral("Voorlezen"), 1710, voorlezen);
    chkVoorlezen->setToolTip(QStringLiteral("Het spel leest de uitleg, de tips en de felicitatie voor."));
    connect(chkVoorlezen, &QCheckBox::toggled, this, &Instellingen::voorlezenGekozen);
    cmdSluiten = Bouw::maak<QPushButton>(fraInstellen, QStringLiteral("cmdSluiten"));
    cmdSluiten->setText(QStringLiteral("Sluiten"));
    cmdSluiten->setFont(arial(15.75, false));
    cmdSluiten->setGeometry(Twips::rect(840, 2040, 1095, 435));
    cmdSluiten->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 2px outset #a0d0d0; }"
                                             "QPushButton:focus { border: 2px solid #0000ff; }")
                                  .arg(Kleur::cyaan.name()));
    cmdSluiten->installEventFilter(this);
    connect(cmdSluiten, &QPushButton::clicked, this, &Instellingen::sluit);
    fraInstellen->hide();
}

QCheckBox* Instellingen::vinkje(const QString& naam, const QString& tekst, int y, bool aan)
{
    auto* v = Bouw::maak<QCheckBox>(fraInstellen, naam);
    v->setText(tekst);
    v->setAccessibleName(tekst);
    v->setFont(arial(12));
    zetKleur(v, Kleur::donkerrood);
    // Greyed out as a whole when it cannot be chosen, its words too.
    QPalette grijs = v->palette();
    grijs.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    v->setPalette(grijs);
    v->setGeometry(Twips::rect(240, y, 2415, 255));
    v->setChecked(aan);
    v->installEventFilter(this);
    return v;
}

void Instellingen::zetVoorlezenMogelijk(const QString& waaromNiet)
{
    chkVoorlezen->setEnabled(waaromNiet.isEmpty());
    chkVoorlezen->setToolTip(waaromNiet.isEmpty()
                                 ? QStringLiteral("Het spel leest de uitleg, de tips en de felicitatie voor.")
                                 : waaromNiet);
}

void Instellingen::sluit()
{
    // Only another number of digits asks for a fresh screen; otherwise the game goes on as it was.
    if (gekozen_ != eigen_) {
        Q_EMIT sluiten();
        return;
    }
    // The keys go back to the game before the panel hides, so that no control of it hands them on
    // (which would put the keyboard's ring on a mark the child did not ask for).
    Q_EMIT gesloten();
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
            sluit();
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
        if (key == Qt::Key_Down && watched == chkOpMaat && chkVoorlezen->isEnabled()) {
            chkVoorlezen->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key == Qt::Key_Up && watched == chkVoorlezen) {
            chkOpMaat->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
