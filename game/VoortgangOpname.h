#pragma once

#include "Spel.h"
#include "Voortgang.h"

#include <QElapsedTimer>
#include <QString>

// What one game screen hands to the learning record: its session, each answer with the kind of
// column it was given in, and each solved sum. The clocks run from the deal of a sum and from the
// choice of a mark.
class VoortgangOpname {
public:
    VoortgangOpname(Voortgang& voortgang, const Spel& spel, const QString& speler);
    // Ends the session, when one began.
    ~VoortgangOpname();
    VoortgangOpname(const VoortgangOpname&) = delete;
    VoortgangOpname& operator=(const VoortgangOpname&) = delete;

    void begin();
    void nieuweSom();
    void gekozen();
    // The answer digit d just given to the chosen mark, taken as it is given.
    Antwoord antwoord(int d);
    void neemOp(const Antwoord& a);
    // The sum that answer `a` solved.
    void neemSomOp(const Antwoord& a);

private:
    Voortgang& voortgang_;
    const Spel& spel_;
    QString speler_;
    int sessie_ = -1;
    QElapsedTimer somKlok_, markKlok_;
    bool eerste_ = true;
    qint64 somMs_ = 0;
};
