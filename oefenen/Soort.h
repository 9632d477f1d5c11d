#pragma once

#include <QString>

// The kinds of column a child practises: a carry coming in or not, the hidden digit in the top or the
// bottom number, a carry going out or not. Eight kinds, numbered 0..7.
namespace Soort {
constexpr int aantal = 8;

constexpr int index(bool onthoudenIn, bool boven, bool onthoudenUit)
{
    return 4 * int(onthoudenIn) + 2 * int(!boven) + int(onthoudenUit);
}
constexpr bool onthoudenIn(int soort)
{
    return soort & 4;
}
constexpr bool boven(int soort)
{
    return !(soort & 2);
}
constexpr bool onthoudenUit(int soort)
{
    return soort & 1;
}

// The name the learning record keeps the kind under, such as "in-boven-geen_uit".
QString naam(int soort);
// -1 for a name that is no kind.
int uitNaam(const QString& naam);
} // namespace Soort
