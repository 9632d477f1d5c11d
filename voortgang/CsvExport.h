#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The learning record as RFC 4180 CSV in UTF-8: a header row, then one line per answer, oldest first.
namespace CsvExport {
// One field, quoted when it holds a comma, a double quote or a line break.
QByteArray veld(const QString& tekst);
// A line of fields ended by CR LF.
QByteArray regel(const QStringList& velden);

struct Uitkomst {
    bool gelukt = false;
    int antwoorden = 0;
    QString melding; // when it failed: one line that says why
};
// Writes the record at `opslag` to `bestand` (replaced whole, never through a link). A record that
// does not exist yet gives the header row alone. `speler` limits it to one child.
Uitkomst exporteer(const QString& opslag, const QString& bestand, const QString& speler = QString());
// Every answer of the whole class, from the class database.
Uitkomst exporteerKlas(QSqlDatabase klas, const QString& bestand);
} // namespace CsvExport
