#pragma once

#include <QString>

// What a row of the record may hold. Any tool on this computer and any computer of a class can write
// a row, so a value outside these ranges must never reach an index, a chart or a page: the readers
// skip such a row and count it, the sender sets it aside, and the class database refuses it at the
// door. One set of ranges, written once as SQL that SQLite and PostgreSQL read alike.
namespace Geldig {
constexpr int minCijfers = 3;
constexpr int maxCijfers = 5;
// From 1970 to the last moment of the year 9999: every time a date in the views can name.
constexpr qint64 maxTijd = 253402300799999;

// True for an answer whose every column is in range: the digits 3 to 5, the column within them, the
// digits given and right 0 to 9, the flags 0 or 1, the time and the duration not negative.
QString antwoord();
// The same for the columns of the index the views read from (all but `cijfers`, `plaats` and
// `onthouden_uit`): the column is then within the widest sum. Ranges only, for speed: a fraction
// passes, and a reader that cannot take one checks what it computes.
QString antwoordInIndex();
QString som();
QString sessie();
// A key as Reken-uil makes it: a UUID in its 36-character form (SQLite only).
QString sleutel();
} // namespace Geldig
