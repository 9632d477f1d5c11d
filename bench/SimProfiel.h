#pragma once

#include <QString>

#include <optional>

// A simulated child as a text file describes it: one "key = value" a line, "#" starts a comment.
//   naam = vergeet onthouden
//   kans = 0.93              # right first answer in a plain column (hidden digit top, no carry in or out)
//   kans.onthouden_in = 0.15 # where a carry comes in
//   kans.onthouden_uit = 0.93
//   kans.onder = 0.93        # where the hidden digit is in the bottom number
//   leren = 0.008            # logits each part a column needs gains by one first answer
//   vergeten = 0.01          # share of what was learned that a day takes away
//   slordig = 0              # chance of a slip in any column
//   gokt = 0                 # share of marks guessed at
//   bug = geen               # geen | onthouden_vergeten | kleiner_van_groter: a systematic error
//   bug.herstel = 0.01       # chance per error that the bug is repaired (times K when it was explained)
//   sommen_per_dag = 12
struct SimProfiel {
    enum class Bug { Geen, OnthoudenVergeten, KleinerVanGroter };

    QString naam;
    double kans = 0.9, kansIn = 0.9, kansUit = 0.9, kansOnder = 0.9;
    double leren = 0.008, vergeten = 0.01, slordig = 0, gokt = 0;
    Bug bug = Bug::Geen;
    double bugHerstel = 0.01;
    int sommenPerDag = 12;

    // The child the file at `pad` describes; without, `fout` says why as "FILE:LINE: what".
    static std::optional<SimProfiel> lees(const QString& pad, QString* fout);
};
