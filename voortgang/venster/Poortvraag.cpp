/*
 * Picks a number of three digits, spells it in Dutch words, asks for it in digits and compares the
 * reply. `vraag` strings the steps together: `trek` picks the number, `woorden` spells it for the
 * prompt and `klopt` checks what was typed. The one piece of state is `vorige_`: the number being
 * asked now, and at the next question the one to avoid.
 */
#include "Poortvraag.h"

#include "Dialogs.h"
#include "RandomSource.h"

#include <QStringList>

namespace {
const char* const eenheden[] = {"nul",      "een",      "twee",    "drie",      "vier",     "vijf",     "zes",
                                "zeven",    "acht",     "negen",   "tien",      "elf",      "twaalf",   "dertien",
                                "veertien", "vijftien", "zestien", "zeventien", "achttien", "negentien"};
const char* const tientallen[] = {"",        "",       "twintig",  "dertig",  "veertig",
                                  "vijftig", "zestig", "zeventig", "tachtig", "negentig"};

// Takes 0 to 99 only, since `n` indexes the tables directly. Units come before tens: 48 gives
// "acht" + "en" + "veertig".
QString onderHonderd(int n)
{
    if (n < 20)
        return QString::fromUtf8(eenheden[n]);
    const QString tiental = QString::fromUtf8(tientallen[n / 10]);
    if (n % 10 == 0)
        return tiental;
    const QString eenheid = QString::fromUtf8(eenheden[n % 10]);
    // "tweeëntwintig": the diaeresis keeps the e of "en" from joining the e before it.
    const QString en = eenheid.endsWith(QLatin1Char('e')) ? QStringLiteral("ën") : QStringLiteral("en");
    return eenheid + en + tiental;
}
} // namespace

int Poortvraag::trek(RandomSource& random, int vorige)
{
    // 9 hundreds times 79 endings (21..99): a child cannot learn them by heart.
    for (int poging = 0;; ++poging) {
        // The bound keeps `i` within 0 to 710 whatever `random` returns. `i / 79` picks the
        // hundreds and `i % 79` the ending: 80 gives 222, 710 gives 999.
        const int i = qBound(0, static_cast<int>(random.next() * 9 * 79), 9 * 79 - 1);
        const int getal = (1 + i / 79) * 100 + 21 + i % 79;
        // After ten repeats the neighbouring number is taken, so a source that keeps returning one
        // value cannot hold the loop. An ending of 99 steps down, which keeps the hundreds and the
        // range of endings.
        if (getal != vorige || poging >= 10)
            return getal != vorige ? getal : (getal % 100 == 99 ? getal - 1 : getal + 1);
    }
}

QString Poortvraag::woorden(int getal)
{
    if (getal < 0 || getal > 999)
        return QString::number(getal);
    if (getal < 100)
        return onderHonderd(getal);
    const int honderden = getal / 100;
    // Dutch leaves out "een" before "honderd": 121 is "honderdeenentwintig".
    QString uit = honderden == 1 ? QString() : QString::fromUtf8(eenheden[honderden]);
    uit += QStringLiteral("honderd");
    if (getal % 100)
        uit += onderHonderd(getal % 100);
    return uit;
}

bool Poortvraag::klopt(const QString& antwoord, int getal)
{
    const QString a = antwoord.trimmed();
    // At most four characters, so `toInt` below cannot overflow.
    if (a.isEmpty() || a.size() > 4)
        return false;
    for (const QChar c : a)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return a.toInt() == getal;
}

bool Poortvraag::vraag(Dialogs& dialogs, RandomSource& random, QWidget* parent)
{
    // Stored before the question is put, so a wrong answer too is followed by another number.
    vorige_ = trek(random, vorige_);
    const QString antwoord =
        dialogs.askText(parent, QStringLiteral("Voor volwassenen"),
                        QStringLiteral("Dit deel is voor ouders en leerkrachten.\nTyp dit getal in cijfers:\n\n%1")
                            .arg(woorden(vorige_)));
    return klopt(antwoord, vorige_);
}
