#include "Werkbalk.h"

#include "Opmaak.h"
#include "ScherpBeeld.h"
#include "Twips.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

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
    int x = 360;
    for (const auto& k : knoppen) {
        QLabel* l = Bouw::beeld(scherm, QLatin1String(k.naam), x, 7560, 630, 630);
        l->setToolTip(QString::fromUtf8(k.tip));
        l->setPixmap(ScherpBeeld::laad(QStringLiteral(":/ui/%1.png").arg(QLatin1String(k.beeld))));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        this->*(k.veld) = l;
        x += 720;
    }
}

void Werkbalk::activeer(int i)
{
    if (i >= 0 && i < int(std::size(knoppen)))
        Q_EMIT(this->*(knoppen[i].signaal))();
}

bool Werkbalk::eventFilter(QObject* watched, QEvent* event)
{
    auto* beeld = qobject_cast<QLabel*>(watched);
    const auto type = event->type();
    if (!beeld ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick))
        return QObject::eventFilter(watched, event);
    auto* muis = static_cast<QMouseEvent*>(event);
    if (muis->button() != Qt::LeftButton)
        return false;
    if (type == QEvent::MouseButtonRelease) {
        // A click is a press and a release over the same picture; sliding off cancels it.
        const bool klik = ingedrukt_ == beeld && beeld->rect().contains(muis->position().toPoint());
        ingedrukt_ = nullptr;
        if (klik)
            activeer(int(beelden().indexOf(beeld)));
    } else {
        ingedrukt_ = beeld;
    }
    return true;
}
