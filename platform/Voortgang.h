#pragma once

#include <QString>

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
};

// A solved sum.
struct OpgelosteSom {
    qint64 tijd = 0;
    QString speler;
    int cijfers = 0;
    int punten = 0; // the points after it
    int fouten = 0; // wrong digits given in it
    int ms = 0;     // from dealing it to its last right digit
    bool opMaat = false; // dealt to measure
};

// The learning record of the children who play: every answer, every solved sum, every session.
// Recording never stands in the child's way: it takes no noticeable time and cannot fail the game.
class Voortgang {
public:
    virtual ~Voortgang() = default;
    virtual void antwoord(const Antwoord& a) = 0;
    virtual void som(const OpgelosteSom& s) = 0;
    // A game screen opens and closes; the number ties the end to its start.
    virtual int sessieBegin(qint64 tijd, const QString& speler, int cijfers) = 0;
    virtual void sessieEinde(int sessie, qint64 tijd) = 0;
    // A child's choice of sums made to measure, kept per child.
    virtual void opMaat(const QString& speler, bool aan) { (void)speler; (void)aan; }
    // A child's choice to have the game read aloud, kept per child.
    virtual void voorlezen(const QString& speler, bool aan) { (void)speler; (void)aan; }
    // The model's estimate of one skill of one child after an answer (upsert).
    virtual void vaardigheid(const QString& speler, const QString& naam, double waarde, int aantal)
        { (void)speler; (void)naam; (void)waarde; (void)aantal; }
    // The difficulty of one kind of column (upsert).
    virtual void moeilijkheid(const QString& soort, double waarde, int aantal)
        { (void)soort; (void)waarde; (void)aantal; }
};

// Where no record is kept.
class GeenVoortgang final : public Voortgang {
public:
    void antwoord(const Antwoord&) override {}
    void som(const OpgelosteSom&) override {}
    int sessieBegin(qint64, const QString&, int) override { return 0; }
    void sessieEinde(int, qint64) override {}
};
