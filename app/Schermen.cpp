#include "Schermen.h"

#include "Dialogs.h"
#include "Muziek.h"
#include "Rekenscherm.h"
#include "frmMuziek.h"

#include <QApplication>

Schermen::Schermen(const Platform& platform, QObject* parent) : QObject(parent), platform_(platform) {}

Schermen::~Schermen()
{
    if (spel_)
        delete spel_.data();
}

void Schermen::startMuziek()
{
    if (!muziek_)
        muziek_ = std::make_unique<frmMuziek>(platform_.media, platform_.random);
    muziek_->muziek().SpeelStartMuziek();
    muziek_->muziek().MuziekAanUit();
    muziek_->muziek().MuziekAanUit();
}

QString Schermen::vraagNaam(QWidget* parent)
{
    return platform_.dialogs.askText(parent, QStringLiteral("WELKOM BIJ REKEN-UIL"),
                                     QStringLiteral("Tik even je naam in.\r\n\r\nNiet meer dan 15 letters invullen a.u.b."));
}

Rekenscherm* Schermen::openSpel(int nummer)
{
    QPointer<Rekenscherm> oud = spel_;
    auto* nieuw = new Rekenscherm(nummer, platform_);
    nieuw->setAttribute(Qt::WA_DeleteOnClose);
    nieuw->lblNaam = SpelerNaam.isEmpty() ? nieuw->lblNaam : SpelerNaam;
    spel_ = nieuw;
    connect(nieuw, &Rekenscherm::wisselScherm, this, [this](int n) { openSpel(n); });
    connect(nieuw, &Rekenscherm::muziekAanUit, this, [this] {
        if (muziek_)
            muziek_->muziek().MuziekAanUit();
    });
    connect(nieuw, &Rekenscherm::muziekWisselen, this, [this] {
        if (muziek_)
            muziek_->muziek().KiesAndereMuziek();
    });
    connect(nieuw, &Rekenscherm::afsluiten, this, &Schermen::verlaat);
    nieuw->showMaximized();
    if (oud)
        oud->close();
    return nieuw;
}

void Schermen::verlaat()
{
    muziek_.reset();
    if (spel_)
        spel_->close();
    QApplication::quit();
}
