#include "Werkbalk.h"

#include "KlikFilter.h"
#include "Opmaak.h"
#include "ScherpBeeld.h"
#include "Twips.h"

#include <QFrame>
#include <QLabel>

namespace {
const struct {
    QLabel* Werkbalk::*veld;
    const char* naam;
    const char* tip;
    const char* beeld;
} knoppen[] = {
    {&Werkbalk::imgInfo, "imgInfo", "INFO : over KLAVER", "tb_info"},
    {&Werkbalk::imgMuziek, "imgMuziek", "MUZIEK : aan / uit", "tb_muziek"},
    {&Werkbalk::imgMuziek2, "imgMuziek2", "ACHTERGRONDMUZIEK wisselen", "tb_muziek2"},
    {&Werkbalk::imgHelp, "imgHelp", "HELP : Uitleg", "tb_help"},
    {&Werkbalk::imgScores, "imgScores", "Het PUNTENBORD tonen", "tb_scores"},
    {&Werkbalk::imgInstellen, "imgInstellen", "INSTELLINGEN", "tb_instellen"},
    {&Werkbalk::imgSluiten, "imgSluiten", "AFSLUITEN", "tb_sluiten"},
};
} // namespace

Werkbalk::Werkbalk(QWidget* scherm) : QObject(scherm)
{
    shp1 = Bouw::rechthoek(scherm, QStringLiteral("shp1"), 240, 7440, 5175, 855, Kleur::lichtgeel);
    // A picture acts on a click: pressed and released over it; sliding off cancels.
    auto* klik = new KlikFilter(this);
    connect(klik, &KlikFilter::geklikt, this, [this](QWidget* w) { activeer(int(beelden().indexOf(w))); });
    int x = 360;
    for (const auto& k : knoppen) {
        QLabel* l = Bouw::beeld(scherm, QLatin1String(k.naam), x, 7560, 630, 630);
        l->setToolTip(QString::fromUtf8(k.tip));
        l->setPixmap(ScherpBeeld::laad(QStringLiteral(":/ui/%1.png").arg(QLatin1String(k.beeld))));
        l->setCursor(Qt::PointingHandCursor);
        klik->volg(l);
        this->*(k.veld) = l;
        x += 720;
    }
}

void Werkbalk::activeer(int i)
{
    switch (i) {
    case 0:
        Q_EMIT info();
        break;
    case 1:
        Q_EMIT muziek();
        break;
    case 2:
        Q_EMIT muziek2();
        break;
    case 3:
        Q_EMIT help();
        break;
    case 4:
        Q_EMIT scores();
        break;
    case 5:
        Q_EMIT instellen();
        break;
    case 6:
        Q_EMIT sluiten();
        break;
    default:
        break;
    }
}
