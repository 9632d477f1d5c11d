/*
 * Turns what happens on a game screen into entries for the learning record. A session opens on
 * begin and closes on destruction; in between, an answer is first built from the click's outcome
 * and then written. Building it also updates the child's model and keeps the facts and sum time
 * that recording a solved sum needs, so antwoord must come before neemSomOp.
 */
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
    // A negative id means no session, so a repeated call does not open a second one.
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
}

// Call it once per digit: a second call for the same first answer would teach the model twice.
Antwoord VoortgangOpname::antwoord(const Spel::Uitkomst& uitkomst)
{
    const Spel::Feiten& f = uitkomst.antwoord;
    const Kolom& k = f.kolom;
    // Antwoord carries no points or error count for the sum, so they are kept here for neemSomOp.
    laatste_ = f;
    Antwoord a;
    a.tijd = QDateTime::currentMSecsSinceEpoch();
    a.speler = speler_;
    a.cijfers = spel_.n();
    a.kolom = k.vanRechts;
    a.boven = k.boven;
    a.onthoudenIn = k.onthoudenIn;
    a.onthoudenUit = k.onthoudenUit;
    a.gegeven = f.gegeven;
    a.juist = f.juist;
    a.goed = f.gegeven == f.juist;
    a.eerste = f.eerste;
    a.fout = Fouten::naam(f.fout);
    a.hulp = f.hulp;
    // The clock is not restarted here, so a second try includes the time of the first, unless
    // gekozen ran in between.
    a.ms = markKlok_.isValid() ? int(markKlok_.elapsed()) : 0;
    somMs_ = somKlok_.isValid() ? somKlok_.elapsed() : 0;
    // The model learns from first answers only, made to measure or not; the record keeps what it expected.
    if (a.eerste)
        a.kans = leerling_->model.werkBij({Soort::index(k.onthoudenIn, k.boven, k.onthoudenUit), a.goed, a.ms});
    return a;
}

void VoortgangOpname::neemOp(const Antwoord& a)
{
    voortgang_.antwoord(a);
}

void VoortgangOpname::neemSomOp(const Antwoord& a)
{
    voortgang_.som(
        OpgelosteSom{a.tijd, speler_, a.cijfers, laatste_.punten, laatste_.foutenInSom, int(somMs_), laatste_.opMaat});
}

void VoortgangOpname::zetOpMaat(bool aan)
{
    // An unchanged choice writes nothing to the record.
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
