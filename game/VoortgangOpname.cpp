#include "VoortgangOpname.h"

#include <QDateTime>

VoortgangOpname::VoortgangOpname(Voortgang& voortgang, const Spel& spel, const QString& speler,
                                 std::shared_ptr<Leerling> leerling)
    : voortgang_(voortgang), spel_(spel), speler_(speler), leerling_(std::move(leerling))
{
}

VoortgangOpname::~VoortgangOpname()
{
    if (sessie_ >= 0)
        voortgang_.sessieEinde(sessie_, QDateTime::currentMSecsSinceEpoch());
}

void VoortgangOpname::begin()
{
    if (sessie_ < 0)
        sessie_ = voortgang_.sessieBegin(QDateTime::currentMSecsSinceEpoch(), speler_, spel_.n());
}

void VoortgangOpname::nieuweSom()
{
    somKlok_.start();
}

void VoortgangOpname::gekozen()
{
    markKlok_.start();
    eerste_ = true;
}

Antwoord VoortgangOpname::antwoord(int d)
{
    const int plaats = spel_.txtKeuze();
    const Kolom k = spel_.kolom(plaats);
    Antwoord a;
    a.tijd = QDateTime::currentMSecsSinceEpoch();
    a.speler = speler_;
    a.cijfers = spel_.n();
    a.kolom = k.vanRechts;
    a.boven = k.boven;
    a.onthoudenIn = k.onthoudenIn;
    a.onthoudenUit = k.onthoudenUit;
    a.gegeven = d;
    a.juist = spel_.txtKeuze2();
    a.goed = d == a.juist;
    a.eerste = eerste_;
    a.ms = markKlok_.isValid() ? int(markKlok_.elapsed()) : 0;
    somMs_ = somKlok_.isValid() ? somKlok_.elapsed() : 0;
    // The model learns from first answers only, made to measure or not; the record keeps what it expected.
    if (eerste_)
        a.kans = leerling_->model.werkBij({Soort::index(k.onthoudenIn, k.boven, k.onthoudenUit), a.goed, a.ms});
    eerste_ = false;
    return a;
}

void VoortgangOpname::neemOp(const Antwoord& a)
{
    voortgang_.antwoord(a);
    if (a.eerste) {
        const int s = Soort::index(a.onthoudenIn, a.boven, a.onthoudenUit);
        const Oefenmodel& m = leerling_->model;
        voortgang_.vaardigheid(speler_, Soort::naam(s), m.vaardigheid(s), m.aantal(s));
        voortgang_.moeilijkheid(Soort::naam(s), m.moeilijkheid(s), m.moeilijkheidAantal(s));
    }
}

void VoortgangOpname::neemSomOp(const Antwoord& a)
{
    voortgang_.som(
        OpgelosteSom{a.tijd, speler_, spel_.n(), spel_.Punten(), spel_.foutenInSom(), int(somMs_), spel_.opMaat()});
}

void VoortgangOpname::zetOpMaat(bool aan)
{
    if (leerling_->opMaat == aan)
        return;
    leerling_->opMaat = aan;
    voortgang_.opMaat(speler_, aan);
}

void VoortgangOpname::zetVoorlezen(bool aan)
{
    if (leerling_->voorlezen == aan)
        return;
    leerling_->voorlezen = aan;
    voortgang_.voorlezen(speler_, aan);
}
