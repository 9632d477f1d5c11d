#include "Schatting.h"

#include "Overzicht.h"
#include "Soort.h"

#include <QSqlQuery>
#include <QVariant>

#include <array>
#include <cmath>

namespace {
struct Groep {
    const char* naam;
    bool (*hoort)(int soort);
};

// In pairs, the easier side first; each pair covers every kind once.
const std::array<Groep, 6> groepen{{
    {"zonder onthouden", [](int s) { return !Soort::onthoudenIn(s); }},
    {"met onthouden", [](int s) { return Soort::onthoudenIn(s); }},
    {"cijfer in het bovenste getal", [](int s) { return Soort::boven(s); }},
    {"cijfer in het onderste getal", [](int s) { return !Soort::boven(s); }},
    {"niet over de tien", [](int s) { return !Soort::onthoudenUit(s); }},
    {"over de tien", [](int s) { return Soort::onthoudenUit(s); }},
}};
} // namespace

QString Schatting::Vaardigheid::woorden() const
{
    if (aantal < Overzicht::genoeg)
        return QStringLiteral("nog te weinig cijfers");
    const double procent = 100 * kans;
    if (procent >= Overzicht::goedVanaf)
        return QStringLiteral("gaat goed");
    if (procent >= bijnaVanaf)
        return QStringLiteral("gaat bijna goed");
    return QStringLiteral("gaat nog moeilijk");
}

QString Schatting::Vaardigheid::tekst() const
{
    return QStringLiteral("%1: %2 (%3 %4)")
        .arg(naam, woorden())
        .arg(aantal)
        .arg(aantal == 1 ? QStringLiteral("cijfer") : QStringLiteral("cijfers"));
}

QString Schatting::tekst() const
{
    if (!bekend)
        return {};
    QString uit = opMaat ? QStringLiteral("Sommen op maat staat aan: het spel kiest sommen die net te doen zijn.")
                         : QStringLiteral("Sommen op maat staat uit.");
    if (per.isEmpty())
        return uit;
    uit += QStringLiteral(" Zo schat het spel in wat lukt:");
    for (qsizetype i = 0; i + 1 < per.size(); i += 2)
        uit += QStringLiteral("\n%1 · %2").arg(per.at(i).tekst(), per.at(i + 1).tekst());
    return uit;
}

Schatting Schatting::lees(QSqlDatabase db, const QString& speler)
{
    Schatting s;
    QSqlQuery m(db);
    m.prepare(QStringLiteral("SELECT op_maat FROM speler_instelling WHERE speler = ?"));
    m.addBindValue(speler);
    if (!m.exec()) // a class database, or a record from before the mode existed
        return s;
    s.bekend = true;
    s.opMaat = m.next() && m.value(0).toInt() != 0;

    std::array<double, Soort::aantal> moeilijkheid{};
    QSqlQuery d(db);
    if (d.exec(QStringLiteral("SELECT soort, waarde FROM moeilijkheid")))
        while (d.next())
            if (const int soort = Soort::uitNaam(d.value(0).toString()); soort >= 0)
                moeilijkheid[soort] = d.value(1).toDouble();
    std::array<double, Soort::aantal> kans{};
    std::array<int, Soort::aantal> aantal{};
    bool gezien = false;
    QSqlQuery v(db);
    v.prepare(QStringLiteral("SELECT naam, waarde, aantal FROM vaardigheid WHERE speler = ?"));
    v.addBindValue(speler);
    if (v.exec())
        while (v.next())
            if (const int soort = Soort::uitNaam(v.value(0).toString()); soort >= 0) {
                // The chance the model predicts: the logistic of rating minus difficulty.
                kans[soort] = 1 / (1 + std::exp(moeilijkheid[soort] - v.value(1).toDouble()));
                aantal[soort] = v.value(2).toInt();
                gezien = true;
            }
    if (!gezien)
        return s;
    for (const Groep& g : groepen) {
        Vaardigheid u{QString::fromUtf8(g.naam)};
        double gewogen = 0;
        for (int soort = 0; soort < Soort::aantal; ++soort)
            if (g.hoort(soort)) {
                u.aantal += aantal[soort];
                gewogen += aantal[soort] * kans[soort];
            }
        u.kans = u.aantal ? gewogen / u.aantal : 0;
        s.per.append(u);
    }
    return s;
}
