#include "Spel.h"

#include "RandomSource.h"

#include <limits>

Spel::Spel(const Variant& variant)
    : txtGetal1(2 * variant.n, 0), txtGetal3(variant.n + 1, 0), variant_(variant),
      markering_(2 * variant.n, Markering::Getoond)
{
    txtGetalA = txtGetalB = txtGetalC = QStringLiteral("0");
}

void Spel::NieuweSom(RandomSource& random)
{
    const int n = variant_.n;
    txtOpgelost = 0;
    random.seedFromClock();
    markering_.fill(Markering::Getoond);
    for (int i = 0; i < 2 * n; ++i)
        txtGetal1[i] = static_cast<int>(9 * random.next() + 1);

    txtGetalA.clear();
    txtGetalB.clear();
    for (int i = 0; i < n; ++i) {
        txtGetalA += QString::number(txtGetal1.at(i));
        txtGetalB += QString::number(txtGetal1.at(n + i));
    }
    txtGetalC = QString::number(txtGetalA.toLongLong() + txtGetalB.toLongLong());

    // Right-align the sum in the result row; the carry place stays 0 for a sum of n digits.
    const int leeg = n + 1 - static_cast<int>(txtGetalC.size());
    for (int j = 0; j <= n; ++j)
        txtGetal3[j] = j < leeg ? 0 : txtGetalC.at(j - leeg).digitValue();

    const auto& patronen = variant_.patronen;
    patroon_ = static_cast<int>(patronen.size() * random.next() + 1);
    for (int plaats : patronen.at(patroon_ - 1))
        markering_[plaats] = Markering::Wachtend;
}

bool Spel::klikGetal(int i)
{
    // One mark at a time: the pointer cage keeps the mouse away from the others, and so does this.
    if (i < 0 || i >= markering_.size() || markering_.at(i) != Markering::Wachtend || aanHetAntwoorden())
        return false;
    markering_[i] = Markering::Gekozen;
    txtKeuze = i;
    txtKeuze2 = txtGetal1.at(i);
    return true;
}

bool Spel::aanHetAntwoorden() const
{
    if (txtKeuze < 0)
        return false;
    const Markering m = markering_.at(txtKeuze);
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

Spel::Uitkomst Spel::klikCijfer(int d)
{
    if (!aanHetAntwoorden() || d < 0 || d > 9)
        return Uitkomst::Genegeerd;
    txtKeuze3 = QString::number(d);
    if (txtKeuze3 != QString::number(txtKeuze2)) {
        markering_[txtKeuze] = Markering::Fout;
        if (Punten > 0)
            --Punten;
        return Uitkomst::Fout;
    }
    markering_[txtKeuze] = Markering::Getoond;
    if (Punten < std::numeric_limits<qint16>::max())
        ++Punten;
    ++txtOpgelost;
    return txtOpgelost == variant_.n ? Uitkomst::Opgelost : Uitkomst::Goed;
}

void Spel::telOpgelost() { ++sommen; }

QString Spel::tekst(int i) const
{
    return markering_.at(i) == Markering::Getoond ? QString::number(txtGetal1.at(i)) : QStringLiteral("?");
}
