#pragma once

#include <QString>

class Dialogs;
class QWidget;
class RandomSource;

// The question before a child's record is shown or wiped: a number of three digits written in Dutch
// words, to be typed in digits. A reading adult answers it at once; a child who cannot yet read
// "zevenhonderdachtenveertig" does not. Each time another number.
class Poortvraag {
public:
    // A number between 121 and 999 whose last two digits make a word of their own (never 00 to 20):
    // from `random`, and never `vorige` again.
    static int trek(RandomSource& random, int vorige = 0);
    // 0 to 999 in words as a Dutch reader writes them: "eenentwintig", "tweeëntwintig",
    // "driehonderdvierenzestig".
    static QString woorden(int getal);
    // Whether `antwoord` is `getal` in digits (blanks around it allowed, nothing else).
    static bool klopt(const QString& antwoord, int getal);

    // Asks the question through `dialogs`; true only for the right answer.
    bool vraag(Dialogs& dialogs, RandomSource& random, QWidget* parent);

private:
    int vorige_ = 0;
};
