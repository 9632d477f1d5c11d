// Fills learning records with a month of play, for the screenshots of the parents' and the teacher's
// view and of the printed pages: sums dealt as the game deals them, answered as a child of a given level would, recorded
// through the program's own writer and its model, as the game records them.
//   voortgang_vuller kinderen STORE             ANNA (forgets the carry) and ZOË (sure) on this computer
//   voortgang_vuller klas CONNECTION MAP STORE  the rest of a class of 25 on four computers in MAP, then
//                                              those stores and STORE sent to the class database
// The same every time, up to today; `klas` prints the class's names, one a line.
#include "KlasZender.h"
#include "Kolom.h"
#include "Oefenmodel.h"
#include "Schrijver.h"
#include "Soort.h"
#include "TestDoubles.h"
#include "Trekking.h"
#include "Variant.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cmath>
#include <random>

namespace {
// How one child plays: the chance of a right first answer by kind of column, how it grows over the
// month, how fast, and on which days.
struct Kind {
    QString naam;
    int cijfers = 4;
    double basis = 0.9;     // a column without a carry, the digit in the top number
    double onthouden = 0;   // less with a carry coming in
    double overTien = 0;    // less when the column goes over ten
    double onder = 0;       // less when the digit is in the bottom number
    double groei = 0;       // more at the end of the month than at its start
    double vergeet = 0.5;   // of the wrong answers with a carry coming in: the carry forgotten
    int tempoMs = 4000;     // a usual answer
    int dagen = 22;         // days played out of 30
    int sommen = 5;         // sums on a day, about
    bool opMaat = false;
};

// A hidden digit of a sum and the column it stands in.
struct Verstopt {
    Kolom kolom;
    int juist = 0;
};

// A sum as the game deals it on its screen for `n` digits: the hidden digits, one a column.
QList<Verstopt> som(int n, RandomSource& bron)
{
    const Variant& v = Varianten::variant(n - 2);
    const Trekking t = Trekking::trek(v, bron);
    QList<Verstopt> verstopt;
    for (int plaats : v.patronen.at(t.patroon - 1))
        verstopt.append({Kolom::van(t.cijfers, v.n, plaats), t.cijfers.at(plaats)});
    return verstopt;
}

void speel(Schrijver& s, const Kind& kind, QDate vandaag, std::mt19937& r, RandomSource& bron)
{
    std::uniform_real_distribution<double> kans(0, 1);
    std::normal_distribution<double> spreiding(0, 0.35);
    Oefenmodel model;
    s.opMaat(kind.naam, kind.opMaat);
    // The days played, spread over the month; always yesterday or today for those who play often.
    // Who played once or twice did so on a day or two in the middle of the month.
    QList<int> dagen;
    for (int d = 29; d >= 0; --d)
        if (kind.dagen < 3 ? d % 7 == 5 && d / 7 < kind.dagen + 1 && d > 5
                           : kans(r) < kind.dagen / 30.0 || (kind.dagen >= 15 && d == 1))
            dagen << d;
    for (int dag : dagen) {
        const double maand = (29 - dag) / 29.0;
        qint64 t = QDateTime(vandaag.addDays(-dag), QTime(15, 30).addSecs(int(kans(r) * 3 * 3600)))
                       .toMSecsSinceEpoch();
        const int sessie = s.sessieBegin(t, kind.naam, kind.cijfers);
        const int sommen = kind.dagen < 3 ? kind.sommen : std::max(1, kind.sommen + int(r() % 5) - 2);
        int punten = 0;
        for (int i = 0; i < sommen; ++i) {
            const qint64 begin = t;
            int fouten = 0;
            const QList<Verstopt> verstopt = som(kind.cijfers, bron);
            for (const auto& [c, juist] : verstopt) {
                const int soort = Soort::index(c.onthoudenIn, c.boven, c.onthoudenUit);
                const double p = std::clamp(kind.basis + kind.groei * maand - kind.onthouden * c.onthoudenIn -
                                                kind.overTien * c.onthoudenUit - kind.onder * !c.boven,
                                            0.05, 0.99);
                Antwoord a;
                a.speler = kind.naam;
                a.cijfers = kind.cijfers;
                a.kolom = c.vanRechts;
                a.boven = c.boven;
                a.onthoudenIn = c.onthoudenIn;
                a.onthoudenUit = c.onthoudenUit;
                a.juist = juist;
                a.goed = kans(r) < p;
                if (a.goed)
                    a.gegeven = juist;
                else if (c.onthoudenIn && kans(r) < kind.vergeet)
                    a.gegeven = (juist + 1) % 10;
                else
                    a.gegeven = (juist + 1 + int(r() % 9)) % 10;
                a.ms = int(kind.tempoMs * (1 + 0.4 * c.onthoudenIn + 0.2 * c.onthoudenUit) * std::exp(spreiding(r)) * (a.goed ? 1 : 1.3));
                a.tijd = t += a.ms + 1500;
                a.kans = model.werkBij({soort, a.goed, a.ms});
                s.antwoord(a);
                if (!a.goed) {
                    ++fouten;
                    a.eerste = false;
                    a.kans = -1;
                    a.gegeven = juist;
                    a.goed = true;
                    a.ms = int(kind.tempoMs * 0.8 * std::exp(spreiding(r)));
                    a.tijd = t += a.ms + 800;
                    s.antwoord(a);
                }
            }
            punten += std::max(1, kind.cijfers - fouten);
            s.som(OpgelosteSom{t, kind.naam, kind.cijfers, punten, fouten, int(t - begin), kind.opMaat});
            t += 4000 + r() % 6000;
        }
        s.sessieEinde(sessie, t + 20000);
    }
}

bool vul(const QString& pad, const QList<Kind>& kinderen, const QString& computer, std::mt19937& r)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    bool goed = true;
    Schrijver s(pad, [&goed](const QString& regel) {
        QTextStream(stderr) << regel << '\n';
        goed = false;
    }, Schrijver::Haken{}, computer);
    // The sums from a source of their own, drawn by the game's own dealing.
    SeededRandom bron(r());
    for (const Kind& k : kinderen)
        speel(s, k, QDate::currentDate(), r, bron);
    s.wachtTotGeschreven();
    return goed && s.wachtend() == 0;
}

bool stuur(const QString& pad, const QString& verbinding)
{
    KlasZender::Instelling instelling;
    instelling.verbinding = verbinding;
    KlasZender z(pad, instelling, [](const QString& regel) { QTextStream(stderr) << regel << '\n'; });
    KlasZender::Uitkomst u;
    while ((u = z.stuur()) == KlasZender::Uitkomst::Verzonden) {
    }
    if (u != KlasZender::Uitkomst::Niets)
        QTextStream(stderr) << pad << ": " << z.melding() << '\n';
    return u == KlasZender::Uitkomst::Niets;
}

// ANNA plays three digits and forgets the carry, less so by the end of the month; ZOË plays four,
// nearly always right, a little slower when the digit is in the bottom number.
QList<Kind> ouders()
{
    Kind anna{QStringLiteral("ANNA"), 3, 0.93, 0.42, 0.05, 0.03, 0.12, 0.7, 4200, 23, 5, true};
    Kind zoe{QStringLiteral("ZOË"), 4, 0.95, 0.08, 0.02, 0.05, 0.02, 0.3, 3000, 20, 6, false};
    return {anna, zoe};
}

// The other 23 of the class, on sums of three, four and five digits: most played a few times a week,
// four only once or twice (too few answers to say much), a few find the carry hard.
QList<Kind> klas()
{
    const QStringList namen{QStringLiteral("SEM"),   QStringLiteral("EMMA"),  QStringLiteral("NOAH"),
                            QStringLiteral("JULIA"), QStringLiteral("LIAM"),  QStringLiteral("MILA"),
                            QStringLiteral("DAAN"),  QStringLiteral("TESS"),  QStringLiteral("LUCAS"),
                            QStringLiteral("FENNA"), QStringLiteral("LEVI"),  QStringLiteral("SARA"),
                            QStringLiteral("JESSE"), QStringLiteral("FLEUR"), QStringLiteral("MILAN"),
                            QStringLiteral("NORA"),  QStringLiteral("TIJS"),  QStringLiteral("ISA"),
                            QStringLiteral("FINN"),  QStringLiteral("YARA"),  QStringLiteral("MEES"),
                            QStringLiteral("LOTTE"), QStringLiteral("SOFIE")};
    QList<Kind> uit;
    for (int i = 0; i < namen.size(); ++i) {
        Kind k;
        k.naam = namen.at(i);
        k.cijfers = 3 + i % 3;
        k.basis = 0.82 + 0.015 * (i % 10);
        k.onthouden = i % 4 == 1 ? 0.35 : 0.06 + 0.02 * (i % 5);
        k.overTien = 0.02 * (i % 3);
        k.onder = 0.03 * (i % 4);
        k.groei = 0.04 * (i % 3);
        k.tempoMs = 2800 + 250 * (i % 9);
        const bool weinig = i % 5 == 4;
        k.dagen = weinig ? 1 + i / 5 % 2 : 8 + (i * 7) % 15;
        k.sommen = weinig ? 1 + i / 5 % 2 : 3 + i % 4;
        k.opMaat = i % 2 == 0;
        uit << k;
    }
    return uit;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    std::mt19937 r(20261218);
    if (a.size() == 3 && a.at(1) == QLatin1String("kinderen"))
        return vul(a.at(2), ouders(), {}, r) ? 0 : 1;
    if (a.size() == 5 && a.at(1) == QLatin1String("klas")) {
        const QList<Kind> anderen = klas();
        QStringList winkels;
        for (int pc = 0; pc < 4; ++pc) {
            QList<Kind> hier;
            for (int i = pc; i < anderen.size(); i += 4)
                hier << anderen.at(i);
            winkels << QDir(a.at(3)).filePath(QStringLiteral("pc-%1/voortgang.sqlite").arg(pc + 2));
            if (!vul(winkels.last(), hier, QStringLiteral("pc-%1").arg(pc + 2), r))
                return 1;
        }
        winkels << a.at(4);
        for (const QString& pad : winkels)
            if (!stuur(pad, a.at(2)))
                return 1;
        QTextStream uit(stdout);
        for (const Kind& k : ouders() + anderen)
            uit << k.naam << '\n';
        return 0;
    }
    QTextStream(stderr) << "usage: voortgang_vuller kinderen STORE | klas CONNECTION MAP STORE\n";
    return 2;
}
