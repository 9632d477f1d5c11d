#pragma once

#include <QString>

// A small text file that someone else may have written: the settings, a class list. It is read only
// when it is a regular file (never waiting on a FIFO or opening a device), only up to a size, and
// only when it is text: UTF-8 without NUL or other control characters than tab, CR, LF and form feed.
namespace TekstBestand {
enum class Fout { Geen, Ontbreekt, GeenBestand, Onleesbaar, TeGroot, GeenTekst };

struct Gelezen {
    Fout fout = Fout::Ontbreekt;
    QString tekst; // without a byte order mark at its start
};
Gelezen lees(const QString& pad, qint64 maxBytes);

// The bytes as text, or a null string when they are none.
QString alsTekst(const QByteArray& bytes);

// Why, as the rest of a sentence that begins with the file's name ("bestaat niet").
QString reden(Fout fout, qint64 maxBytes);
} // namespace TekstBestand
