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
    void (Werkbalk::*signaal)();
} knoppen[] = {
    {&Werkbalk::imgInfo, "imgInfo", "INFO : over KLAVER", "tb_info", &Werkbalk::info},
    {&Werkbalk::imgMuziek, "imgMuziek", "MUZIEK : aan / uit", "tb_muziek", &Werkbalk::muziek},
    {&Werkbalk::imgMuziek2, "imgMuziek2", "ACHTERGRONDMUZIEK wisselen", "tb_muziek2", &Werkbalk::muziek2},
    {&Werkbalk::imgHelp, "imgHelp", "HELP : Uitleg", "tb_help", &Werkbalk::help},
    {&Werkbalk::imgScores, "imgScores", "Het PUNTENBORD tonen", "tb_scores", &Werkbalk::scores},
    {&Werkbalk::imgInstellen, "imgInstellen", "INSTELLINGEN", "tb_instellen", &Werkbalk::instellen},
    {&Werkbalk::imgSluiten, "imgSluiten", "AFSLUITEN", "tb_sluiten", &Werkbalk::sluiten},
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
    if (i >= 0 && i < int(std::size(knoppen)))
        Q_EMIT(this->*(knoppen[i].signaal))();
}
