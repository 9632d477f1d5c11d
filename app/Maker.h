#pragma once

#include <QString>

// Where the maker of the program can be reached; the info screen shows and opens these.
namespace Maker {
inline const QString email = QStringLiteral("info@klaver-educatief.nl");
inline const QString website = QStringLiteral("https://www.klaver-educatief.nl");
// The subject of a mail started from the info screen.
inline const QString onderwerp = QStringLiteral("Een bedenking, een vraagje, ... voor KLAVER.");
} // namespace Maker
