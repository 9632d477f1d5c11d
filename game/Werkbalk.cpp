/*
 * Builds the row of picture buttons from one table and turns mouse clicks, presses through
 * accessibility and shortcut keys into signals. All three routes end in activeer, so a button acts
 * alike however it is reached. The shortcuts are made by a separate call, because they also need
 * the screen's own condition.
 */
#include "Werkbalk.h"

#include "KlikFilter.h"
#include "Opmaak.h"
#include "ScherpBeeld.h"
#include "Toegankelijk.h"
#include "Twips.h"

#include <QFrame>
#include <QLabel>
#include <QShortcut>

// The order here is the order on screen from left to right. `veld` names the member that receives
// the row's label, which is how a clicked widget is traced back to its action. A new row also
// needs the array size raised and a case in activeer.
const std::array<Werkbalk::Knop, 7> Werkbalk::knoppen = {{
    {Actie::Info, &Werkbalk::imgInfo, "imgInfo", "tb_info", "INFO : over KLAVER", Qt::CTRL | Qt::Key_I},
    {Actie::Muziek, &Werkbalk::imgMuziek, "imgMuziek", "tb_muziek", "MUZIEK : aan / uit", Qt::CTRL | Qt::Key_M},
    {Actie::Muziek2, &Werkbalk::imgMuziek2, "imgMuziek2", "tb_muziek2", "ACHTERGRONDMUZIEK wisselen",
     Qt::CTRL | Qt::Key_N},
    {Actie::Help, &Werkbalk::imgHelp, "imgHelp", "tb_help", "HELP : Uitleg", QKeyCombination(Qt::Key_F1)},
    {Actie::Scores, &Werkbalk::imgScores, "imgScores", "tb_scores", "Het PUNTENBORD tonen", Qt::CTRL | Qt::Key_P},
    {Actie::Instellen, &Werkbalk::imgInstellen, "imgInstellen", "tb_instellen", "INSTELLINGEN",
     Qt::CTRL | Qt::Key_Comma},
    {Actie::Sluiten, &Werkbalk::imgSluiten, "imgSluiten", "tb_sluiten", "AFSLUITEN", Qt::CTRL | Qt::Key_Q},
}};

Werkbalk::Werkbalk(QWidget* scherm) : QObject(scherm)
{
    // Made before the pictures, since Qt stacks later children of a widget above earlier ones.
    shp1 = Bouw::rechthoek(scherm, QStringLiteral("shp1"), 240, 7440, 5175, 855, Kleur::lichtgeel);
    // A picture acts on a click: pressed and released over it; sliding off cancels.
    auto* klik = new KlikFilter(this);
    connect(klik, &KlikFilter::geklikt, this, [this](QWidget* w) {
        for (const Knop& k : knoppen)
            if (this->*(k.veld) == w)
                activeer(k.actie, Qt::MouseFocusReason);
    });
    // Each picture is 630 wide and the step is 720, which leaves 90 between them. The seventh
    // starts at 360 + 6 * 720 = 4680 and ends at 5310, inside the frame's right edge at 240 + 5175
    // = 5415.
    int x = 360;
    for (const Knop& k : knoppen) {
        QLabel* l = Bouw::beeld(scherm, QLatin1String(k.naam), x, 7560, 630, 630);
        l->setToolTip(QString::fromUtf8(k.tip));
        l->setAccessibleName(l->toolTip());
        Toegankelijk::zet(l, {.rol = [] { return QAccessible::Button; },
                              .doe = [this, actie = k.actie] { activeer(actie, Qt::MouseFocusReason); }});
        l->setPixmap(ScherpBeeld::laad(QStringLiteral(":/ui/%1.png").arg(QLatin1String(k.beeld))));
        l->setCursor(Qt::PointingHandCursor);
        klik->volg(l);
        // Until this is set, the click handler above cannot match the label to its row.
        this->*(k.veld) = l;
        x += 720;
    }
}

// Only instellen passes the focus reason on; the other signals drop it.
void Werkbalk::activeer(Actie actie, Qt::FocusReason reden)
{
    switch (actie) {
    case Actie::Info:
        Q_EMIT info();
        break;
    case Actie::Muziek:
        Q_EMIT muziek();
        break;
    case Actie::Muziek2:
        Q_EMIT muziek2();
        break;
    case Actie::Help:
        Q_EMIT help();
        break;
    case Actie::Scores:
        Q_EMIT scores();
        break;
    case Actie::Instellen:
        Q_EMIT instellen(reden);
        break;
    case Actie::Sluiten:
        Q_EMIT sluiten();
        break;
    }
}

// Call it once per screen: Qt treats two enabled shortcuts with the same key in one window as
// ambiguous and does not emit activated for them. `bereikbaar` is copied into each handler and
// asked at every key press, so whatever it refers to must live as long as this toolbar.
void Werkbalk::maakSneltoetsen(QWidget* scherm, const std::function<bool()>& bereikbaar)
{
    for (const Knop& k : knoppen) {
        auto* sneltoets = new QShortcut(QKeySequence(k.toets), scherm);
        connect(sneltoets, &QShortcut::activated, this, [this, bereikbaar, actie = k.actie] {
            if (bereikbaar())
                activeer(actie);
        });
    }
}
