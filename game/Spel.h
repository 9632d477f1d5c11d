#pragma once

#include "Hulp.h"
#include "Kolom.h"
#include "Resultaat.h"
#include "Trekking.h"
#include "Variant.h"

#include <QList>
#include <QString>

class Oefenmodel;
class RandomSource;

// The state of a mark: an operand place is shown, waits as a green "?", is being answered (blue),
// or is being answered after a wrong digit (dark red).
enum class Markering { Getoond, Wachtend, Gekozen, Fout };

// One step that follows a digit click. The screen carries the steps out in the order given and
// decides none of them itself.
struct Stap {
    enum class Soort {
        KnoppenUit,   // the digit buttons off: no mark is being answered any more
        Toon,         // the marks, the points and the status sentence as they now stand
        Geluid,       // play the held sound `geluid`
        NeemAntwoord, // the answer to the learning record
        NeemSom,      // the solved sum to the learning record
        Bericht,      // the box with `tekst`, over the digit panel; it waits until closed
        BewaarScore,  // offer the result to the score table
        NieuweSom,    // deal the next sum
        LaatMuisVrij, // lift the pointer cage
    };
    enum class Klank { Goed, Fout };
    Stap(Soort s) : soort(s) {}
    Stap(Soort s, Klank k) : soort(s), geluid(k) {}
    Stap(Soort s, const QString& t) : soort(s), tekst(t) {}

    Soort soort;
    Klank geluid = Klank::Goed; // for Geluid
    QString tekst;              // for Bericht

    bool operator==(const Stap&) const = default;
};

// The rules of one game screen without any widget: dealing sums, answering marks, points and the
// count of solved sums. The screen shows what this holds and runs the steps that follow a result.
// A screen gets a Spel of its own, so a new screen starts at no points and no sums.
class Spel {
public:
    enum class Oordeel { Genegeerd, Fout, Goed, Opgelost };
    // The facts of one digit given, as the learning record keeps them, so that nothing reads the
    // game's state back after the click.
    struct Feiten {
        int plaats = -1; // the operand place answered; -1 for an ignored click
        Kolom kolom;
        int gegeven = 0;
        int juist = 0;
        bool eerste = true;               // the first digit given for this mark
        Foutsoort fout = Foutsoort::Geen; // the kind of error; Geen when right
        int hulp = 0;                     // the hint level the child had seen before giving it
        int punten = 0;                   // the points after it
        int foutenInSom = 0;              // wrong digits given in this sum, this one included
        bool opMaat = false;              // the sum was dealt to measure

        bool operator==(const Feiten&) const = default;
    };
    // What a digit click leads to: how the digit was judged and the steps that follow, in order, the
    // facts of the answer and what the child is told now. An ignored click has no steps.
    struct Uitkomst {
        Oordeel oordeel;
        QList<Stap> stappen;
        Feiten antwoord;
        Hulp hulp; // level 0 once the mark is answered: the hint goes with it
    };

    explicit Spel(const Variant& variant);

    const Variant& variant() const { return variant_; }
    int n() const { return variant_.n; }

    // Deals a new sum: digits, their sum, the result row and a hiding pattern, in the order of
    // the draws the game has always used.
    void NieuweSom(RandomSource& random);
    // The same, but with `opMaat` a sum made to measure for the child it describes (the draws of the
    // ordinary dealing, one among many); without, exactly the ordinary sum.
    void NieuweSom(RandomSource& random, const Oefenmodel* opMaat, double doel);
    bool opMaat() const { return opMaat_; } // the sum now dealt was made to measure

    // A click on operand place i. Only a waiting mark reacts; returns whether it did.
    bool klikGetal(int i);
    // A click on digit button d while a mark is being answered. The last right digit of a sum counts
    // the sum as solved.
    Uitkomst klikCijfer(int d);
    // The whole sum as a reader hears it, "De som: 1 vraagteken 3 4 plus ... is 6 9 1 2".
    QString somTekst() const;

    bool aanHetAntwoorden() const;
    // For play by keyboard: the waiting mark after (stap 1) or before (stap -1) place `van`,
    // walking column by column, top before bottom, round the end; from -1 the first or the last.
    // -1 when no mark waits or one is being answered.
    int volgendeWachtende(int van, int stap) const;
    Markering markering(int i) const { return markering_.at(i); }
    // What operand place i shows: its digit or "?".
    QString tekst(int i) const;
    bool carryZichtbaar() const { return txtGetal3_.value(0) != 0; }
    int patroon() const { return patroon_; }
    // The column of operand place i in the sum now dealt.
    Kolom kolom(int i) const { return Kolom::van(txtGetal1_, n(), i); }
    int foutenInSom() const { return fouten_; } // wrong digits given in the sum now dealt
    // The column of operand place i as the child sees it while that place is hidden.
    Foutkolom foutkolom(int i) const;
    // What the child is told about the mark being answered; level 0 when none is, or no digit was wrong.
    const Hulp& hulp() const { return hulp_; }
    // Whether a carry written as a small "1" stands above column `vanRechts` (1 = units): the column on
    // its right is complete, no "?" left in it, and carries.
    bool onthoudenBoven(int vanRechts) const;
    // What this screen's play offers to the score table.
    Resultaat resultaat(const QString& naam) const { return {naam, sommen_, variant_.n, Punten_}; }

    // Working values, named as on the screen.
    const QList<int>& txtGetal1() const { return txtGetal1_; } // the true digit of every operand place
    const QString& txtGetalA() const { return txtGetalA_; }
    const QString& txtGetalB() const { return txtGetalB_; }
    const QString& txtGetalC() const { return txtGetalC_; }
    const QList<int>& txtGetal3() const { return txtGetal3_; } // the result row; place 0 is the carry digit
    int txtOpgelost() const { return txtOpgelost_; }           // marks of this sum answered right
    int txtKeuze() const { return txtKeuze_; }                 // the place being answered
    int txtKeuze2() const { return txtKeuze2_; }               // its right digit
    const QString& txtKeuze3() const { return txtKeuze3_; }    // caption of the digit button pressed last
    int Punten() const { return Punten_; }                     // never below 0, never past 32767
    int sommen() const { return sommen_; }                     // sums solved on this screen

private:
    Oordeel beoordeel(int d);

    QList<int> txtGetal1_;
    QString txtGetalA_, txtGetalB_, txtGetalC_;
    QList<int> txtGetal3_;
    int txtOpgelost_ = 0;
    int txtKeuze_ = -1;
    int txtKeuze2_ = 0;
    QString txtKeuze3_;
    qint16 Punten_ = 0;
    int sommen_ = 0;
    int fouten_ = 0;
    const Variant& variant_;
    QList<Markering> markering_;
    int patroon_ = 0;
    bool opMaat_ = false;
    QList<int> geprobeerd_; // the wrong digits given for the mark being answered
    Hulp hulp_;

    void zet(const Trekking& som);
};
