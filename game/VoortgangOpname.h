#pragma once

#include "Leerling.h"
#include "Spel.h"
#include "Voortgang.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

// What one game screen hands to the learning record: its session, each answer with the kind of
// column it was given in, and each solved sum. The clocks run from the deal of a sum and from the
// choice of a mark.
class VoortgangOpname {
public:
    VoortgangOpname(Voortgang& voortgang, const Spel& spel, const QString& speler, std::shared_ptr<Leerling> leerling);
    // Ends the session, when one began.
    ~VoortgangOpname();
    VoortgangOpname(const VoortgangOpname&) = delete;
    VoortgangOpname& operator=(const VoortgangOpname&) = delete;

    void begin();
    void nieuweSom();
    void gekozen();
    // The answer a digit click just gave, taken from its outcome as it is given.
    Antwoord antwoord(const Spel::Uitkomst& uitkomst);
    // Records the answer; after a first answer, also what the model now holds of its kind of column.
    void neemOp(const Antwoord& a);
    // The sum that answer `a` solved.
    void neemSomOp(const Antwoord& a);
    // The child's choice of sums made to measure, from the next sum on, kept in the record.
    void zetOpMaat(bool aan);
    // The child's choice to have the game read aloud, kept in the record.
    void zetVoorlezen(bool aan);
    Leerling& leerling() const { return *leerling_; }

private:
    Voortgang& voortgang_;
    const Spel& spel_;
    QString speler_;
    std::shared_ptr<Leerling> leerling_;
    int sessie_ = -1;
    QElapsedTimer somKlok_, markKlok_;
    qint64 somMs_ = 0;
    Spel::Feiten laatste_; // the facts of the last answer, for the sum it solved
};
