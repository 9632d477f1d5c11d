#include "Spel.h"

#include "RandomSource.h"

#include <limits>

Spel::Spel(const Variant& variant)
    : txtGetal1_(2 * variant.n, 0), txtGetal3_(variant.n + 1, 0), variant_(variant),
      markering_(2 * variant.n, Markering::Getoond)
{
    txtGetalA_ = txtGetalB_ = txtGetalC_ = QStringLiteral("0");
}

void Spel::NieuweSom(RandomSource& random)
{
    NieuweSom(random, nullptr, 0);
}

void Spel::NieuweSom(RandomSource& random, const Oefenmodel* opMaat, double doel)
{
    random.seedFromClock();
    const Trekking vorige{txtGetal1_, patroon_};
    zet(opMaat ? Trekking::opMaat(variant_, random, *opMaat, doel, vorige) : Trekking::trek(variant_, random));
    opMaat_ = opMaat != nullptr;
}

void Spel::zet(const Trekking& som)
{
    const int n = variant_.n;
    txtOpgelost_ = 0;
    fouten_ = 0;
    geprobeerd_.clear();
    hulp_ = {};
    markering_.fill(Markering::Getoond);
    txtGetal1_ = som.cijfers;

    txtGetalA_.clear();
    txtGetalB_.clear();
    for (int i = 0; i < n; ++i) {
        txtGetalA_ += QString::number(txtGetal1_.at(i));
        txtGetalB_ += QString::number(txtGetal1_.at(n + i));
    }
    txtGetalC_ = QString::number(txtGetalA_.toLongLong() + txtGetalB_.toLongLong());

    // Right-align the sum in the result row; the carry place stays 0 for a sum of n digits.
    const int leeg = n + 1 - static_cast<int>(txtGetalC_.size());
    for (int j = 0; j <= n; ++j)
        txtGetal3_[j] = j < leeg ? 0 : txtGetalC_.at(j - leeg).digitValue();

    patroon_ = som.patroon;
    for (int plaats : variant_.patronen.at(patroon_ - 1))
        markering_[plaats] = Markering::Wachtend;
}

bool Spel::klikGetal(int i)
{
    // One mark at a time: the pointer cage keeps the mouse away from the others, and so does this.
    if (i < 0 || i >= markering_.size() || markering_.at(i) != Markering::Wachtend || aanHetAntwoorden())
        return false;
    markering_[i] = Markering::Gekozen;
    geprobeerd_.clear();
    hulp_ = {};
    txtKeuze_ = i;
    txtKeuze2_ = txtGetal1_.at(i);
    return true;
}

bool Spel::aanHetAntwoorden() const
{
    if (txtKeuze_ < 0)
        return false;
    const Markering m = markering_.at(txtKeuze_);
    return m == Markering::Gekozen || m == Markering::Fout;
}

int Spel::volgendeWachtende(int van, int stap) const
{
    if (aanHetAntwoorden())
        return -1;
    const int aantal = 2 * n();
    // Step k of the walk is column k / 2, top (even k) or bottom (odd k).
    auto plaats = [this](int k) { return (k % 2) * n() + k / 2; };
    int k = -1;
    for (int s = 0; s < aantal; ++s)
        if (plaats(s) == van)
            k = s;
    for (int s = 1; s <= aantal; ++s) {
        const int volgende = k < 0 ? (stap > 0 ? s - 1 : aantal - s) : ((k + stap * s) % aantal + aantal) % aantal;
        if (markering_.at(plaats(volgende)) == Markering::Wachtend)
            return plaats(volgende);
    }
    return -1;
}

Spel::Oordeel Spel::beoordeel(int d)
{
    if (!aanHetAntwoorden() || d < 0 || d > 9)
        return Oordeel::Genegeerd;
    txtKeuze3_ = QString::number(d);
    if (txtKeuze3_ != QString::number(txtKeuze2_)) {
        markering_[txtKeuze_] = Markering::Fout;
        ++fouten_;
        if (Punten_ > 0)
            --Punten_;
        return Oordeel::Fout;
    }
    markering_[txtKeuze_] = Markering::Getoond;
    if (Punten_ < std::numeric_limits<qint16>::max())
        ++Punten_;
    ++txtOpgelost_;
    if (txtOpgelost_ < variant_.n)
        return Oordeel::Goed;
    ++sommen_;
    return Oordeel::Opgelost;
}

Spel::Uitkomst Spel::klikCijfer(int d)
{
    using S = Stap::Soort;
    const int plaats = txtKeuze_;
    const int hulpVoor = hulp_.niveau;
    const bool eerste = geprobeerd_.isEmpty();
    const Oordeel oordeel = beoordeel(d);
    if (oordeel == Oordeel::Genegeerd)
        return {oordeel, {}, {}, hulp_};
    const Foutkolom fk = foutkolom(plaats);
    Feiten feiten{plaats, kolom(plaats), d, txtKeuze2_, eerste, Foutsoort::Geen, hulpVoor, Punten_, fouten_, opMaat_};
    if (oordeel == Oordeel::Fout) {
        feiten.fout = Fouten::classificeer(fk, d, geprobeerd_);
        if (!geprobeerd_.contains(d))
            geprobeerd_.append(d);
        hulp_ = Hulp::na(hulpVoor + 1, feiten.fout, fk);
        // The mark stays open and the pointer held: the child tries another digit.
        return {oordeel, {{S::Toon}, {S::Geluid, Stap::Klank::Fout}, {S::NeemAntwoord}}, feiten, hulp_};
    }
    hulp_ = {};
    if (oordeel == Oordeel::Goed) {
        // A right digit that does not solve the sum is silent.
        return {oordeel, {{S::KnoppenUit}, {S::Toon}, {S::NeemAntwoord}, {S::LaatMuisVrij}}, feiten, hulp_};
    }
    // The solved count shows before the sound; the box after it; the score is kept once the box is
    // closed and before the next sum; the pointer stays held to the end, so that the box's OK button
    // lies inside the cage.
    return {oordeel,
            {{S::KnoppenUit},
             {S::Toon},
             {S::Geluid, Stap::Klank::Goed},
             {S::NeemAntwoord},
             {S::NeemSom},
             {S::Bericht, QStringLiteral("Proficiat ! Je hebt de som opgelost !\r\n\r\nProbeer de volgende eens.")},
             {S::BewaarScore},
             {S::NieuweSom},
             {S::LaatMuisVrij}},
            feiten,
            hulp_};
}

Foutkolom Spel::foutkolom(int i) const
{
    const Kolom k = kolom(i);
    const int ander = k.boven ? i + n() : i - n();
    return {k.boven, txtGetal1_.at(ander), txtGetal3_.at(n() + 1 - k.vanRechts), k.onthoudenIn, k.onthoudenUit};
}

bool Spel::onthoudenBoven(int vanRechts) const
{
    if (vanRechts < 2 || vanRechts > n())
        return false;
    const int rechts = n() - vanRechts + 1; // the top place of the column on the right
    return markering_.at(rechts) == Markering::Getoond && markering_.at(rechts + n()) == Markering::Getoond &&
           kolom(rechts).onthoudenUit;
}

QString Spel::somTekst() const
{
    auto rij = [](const QStringList& plaatsen) { return plaatsen.join(QLatin1Char(' ')); };
    QStringList boven, onder, uitkomst;
    for (int i = 0; i < 2 * n(); ++i)
        (i < n() ? boven : onder) << (markering_.at(i) == Markering::Getoond ? tekst(i) : QStringLiteral("vraagteken"));
    for (int j = carryZichtbaar() ? 0 : 1; j <= n(); ++j)
        uitkomst << QString::number(txtGetal3_.at(j));
    return QStringLiteral("De som: %1 plus %2 is %3").arg(rij(boven), rij(onder), rij(uitkomst));
}

QString Spel::tekst(int i) const
{
    return markering_.at(i) == Markering::Getoond ? QString::number(txtGetal1_.at(i)) : QStringLiteral("?");
}
