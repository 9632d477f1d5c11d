#pragma once

#include <QString>

#include <variant>

// One answer to a mark, as it is given.
struct Antwoord {
    qint64 tijd = 0;           // UTC, milliseconds since 1970
    QString speler;            // the name as the game shows it
    int cijfers = 0;           // the game screen's digits per number
    int kolom = 0;             // counted from the right, 1 = units
    bool boven = true;         // the hidden digit is in the top number (else in the bottom one)
    bool onthoudenIn = false;  // a carry comes in from the column on the right
    bool onthoudenUit = false; // this column carries into the next
    int gegeven = 0;
    int juist = 0;
    bool goed = false;
    bool eerste = true; // the first digit given for this mark
    int ms = 0;         // from choosing the mark to this answer
    double kans = -1;   // the model's predicted chance of a right answer,
                        // given before it was answered; < 0: none (NULL)
    QString fout;       // the kind of error, as Fouten::naam gives it; empty when right
    int hulp = 0;       // the hint the child had seen on this mark before this answer, 0..3
};

// A solved sum.
struct OpgelosteSom {
    qint64 tijd = 0;
    QString speler;
    int cijfers = 0;
    int punten = 0;      // the points after it
    int fouten = 0;      // wrong digits given in it
    int ms = 0;          // from dealing it to its last right digit
    bool opMaat = false; // dealt to measure
};

// A game screen opens and closes; the number ties the end to its start.
struct SessieBegin {
    int id;
    qint64 tijd;
    QString speler;
    int cijfers;
};
struct SessieEinde {
    int id;
    qint64 tijd;
};
// A child's choice of sums made to measure, kept per child.
struct OpMaat {
    QString speler;
    bool aan;
};
// A child's choice to have the game read aloud, kept per child.
struct Voorlezen {
    QString speler;
    bool aan;
};
// The learning record of the children who play: every answer, every solved sum, every session.
// Recording never stands in the child's way: it takes no noticeable time and cannot fail the game.
// Everything goes in through one call, as one kind of item, so that a new kind of record is one more
// alternative here and one more way of writing it in the store.
class Voortgang {
public:
    using Stuk = std::variant<Antwoord, OpgelosteSom, SessieBegin, SessieEinde, OpMaat, Voorlezen>;

    virtual ~Voortgang() = default;
    virtual void neemOp(Stuk stuk) = 0;

    void antwoord(const Antwoord& a) { neemOp(a); }
    void som(const OpgelosteSom& s) { neemOp(s); }
    // Returns the number that ties the session's end to it.
    int sessieBegin(qint64 tijd, const QString& speler, int cijfers)
    {
        const int id = ++volgendeSessie_;
        neemOp(SessieBegin{id, tijd, speler, cijfers});
        return id;
    }
    void sessieEinde(int sessie, qint64 tijd) { neemOp(SessieEinde{sessie, tijd}); }
    void opMaat(const QString& speler, bool aan) { neemOp(OpMaat{speler, aan}); }
    void voorlezen(const QString& speler, bool aan) { neemOp(Voorlezen{speler, aan}); }

private:
    int volgendeSessie_ = 0;
};

// Where no record is kept.
class GeenVoortgang final : public Voortgang {
public:
    void neemOp(Stuk) override {}
};
