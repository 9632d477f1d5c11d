#pragma once

#include "Variant.h"

#include <QList>
#include <QString>

class RandomSource;

// The state of a mark: an operand place is shown, waits as a green "?", is being answered (blue),
// or is being answered after a wrong digit (dark red).
enum class Markering { Getoond, Wachtend, Gekozen, Fout };

// The rules of one game screen without any widget: dealing sums, answering marks, points and the
// count of solved sums. The screen shows what this holds and runs the steps that follow a result.
class Spel {
public:
    enum class Uitkomst { Genegeerd, Fout, Goed, Opgelost };

    explicit Spel(const Variant& variant);

    const Variant& variant() const { return variant_; }
    int n() const { return variant_.n; }

    // Deals a new sum: digits, their sum, the result row and a hiding pattern, in the order of
    // the draws the game has always used.
    void NieuweSom(RandomSource& random);

    // A click on operand place i. Only a waiting mark reacts; returns whether it did.
    bool klikGetal(int i);
    // A click on digit button d while a mark is being answered.
    Uitkomst klikCijfer(int d);
    // Counts a solved sum; the screen calls this as the first step after Opgelost.
    void telOpgelost();

    bool aanHetAntwoorden() const;
    // For play by keyboard: the waiting mark after (stap 1) or before (stap -1) place `van`,
    // walking column by column, top before bottom, round the end; from -1 the first or the last.
    // -1 when no mark waits or one is being answered.
    int volgendeWachtende(int van, int stap) const;
    Markering markering(int i) const { return markering_.at(i); }
    // What operand place i shows: its digit or "?".
    QString tekst(int i) const;
    bool carryZichtbaar() const { return txtGetal3.value(0) != 0; }
    int patroon() const { return patroon_; }

    // Working values, named as on the screen.
    QList<int> txtGetal1;  // the true digit of every operand place, also while it shows "?"
    QString txtGetalA, txtGetalB, txtGetalC;
    QList<int> txtGetal3;  // the result row; place 0 is the carry digit
    int txtOpgelost = 0;   // marks of this sum answered right
    int txtKeuze = -1;     // the place being answered
    int txtKeuze2 = 0;     // its right digit
    QString txtKeuze3;     // caption of the digit button pressed last
    qint16 Punten = 0;     // never below 0, never past 32767
    int sommen = 0;        // sums solved on this screen

private:
    const Variant& variant_;
    QList<Markering> markering_;
    int patroon_ = 0;
};
