#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// How the exports are written for a spreadsheet on a Dutch desktop: fields separated by semicolons
// (the comma is the decimal sign there), UTF-8 behind a byte order mark (without it, such programs take
// the bytes as Windows-1252 and "Zoë" arrives as "ZoÃ«"), lines ended by CR LF, a field in double quotes
// when it holds a semicolon, a double quote or a line break, and decimal commas. Dates and times are
// local, day first.
namespace CsvVorm {
inline constexpr char scheiding = ';';
inline constexpr char bom[] = "\xEF\xBB\xBF";

// One field, quoted when needed; NUL and other control characters but tab, CR and LF become U+FFFD,
// direction overrides and marks are left out.
QByteArray veld(const QString& tekst);
// A text typed by someone (a name): a leading = + - @ or |, also after blanks (a tab, a line break, a
// no-break space, a line separator) or invisible characters (a byte order mark), would make a spreadsheet
// take it for a formula, so such a text, and one that begins with a tab or CR, is written with an
// apostrophe before it, which the spreadsheet does not show.
QByteArray tekst(const QString& tekst);
// A line of fields ended by CR LF.
QByteArray regel(const QStringList& velden);
// `teller` of `noemer` as a percentage with one decimal and a decimal comma ("78,4").
QByteArray procent(int teller, int noemer);
// Milliseconds as seconds with one decimal and a decimal comma ("1,2"), after `uit`.
void seconden(QByteArray& uit, qint64 ms);
// A whole number after `uit`, without a string of its own for each.
void getal(QByteArray& uit, qint64 w);

// Times of the record in the local time of this computer: "16-12-2026 14:03:05", or the day alone.
// The offset from UTC is asked once for each quarter of an hour met, not once for every answer.
class LokaleTijd {
public:
    void tijdstip(QByteArray& uit, qint64 ms);
    void dag(QByteArray& uit, qint64 ms);

private:
    qint64 lokaal(qint64 ms);
    qint64 kwartier_ = -1;
    qint64 verschil_ = 0; // ms
    bool bekend_ = false;
};
} // namespace CsvVorm
