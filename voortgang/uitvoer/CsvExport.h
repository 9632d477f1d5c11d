#pragma once

#include "Periode.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// The learning record written for a spreadsheet, in the form CsvVorm describes: a class summary with
// one line per child, and the answer log with one line per answer, oldest first. Both have Dutch
// headers, local times and words instead of codes. From this computer's record (`opslag`, the path of
// its file; one child or all) or from the class database.
namespace CsvExport {
// What a file holds: one line per child, or one line per answer.
enum class Inhoud { Samenvatting, Logboek };

struct Uitkomst {
    bool gelukt = false;
    int antwoorden = 0; // answers in the log, or behind the summary
    int kinderen = 0;   // lines in a summary
    QString melding;    // when it failed: one line that says why
};

// One line per child: the period, the last day played, sums, answers, and for each kind of column the
// digits filled in beside the share right at once (left empty below Overzicht::genoeg digits, so that a
// sort never puts such a child first or last).
Uitkomst samenvatting(const QString& opslag, const QString& bestand, const Periode& periode = {},
                      const QString& speler = QString());
Uitkomst samenvatting(QSqlDatabase klas, const QString& bestand, const Periode& periode = {});
// One line per answer in the period.
Uitkomst logboek(const QString& opslag, const QString& bestand, const Periode& periode = {},
                 const QString& speler = QString());
Uitkomst logboek(QSqlDatabase klas, const QString& bestand, const Periode& periode = {});

// Puts `inhoud` in place of `bestand` as a whole or not at all, readable by this user alone (a child's
// data): a new file beside it, written out and flushed to the disk, then renamed over it, so a failed
// export leaves a file that was there as it was. Never through a symbolic link; an empty name is refused.
Uitkomst bewaar(const QString& bestand, const QByteArray& inhoud);
// Whether `bestand` may be replaced by bewaar(): empty when it may, else the line that says why not.
QString nietTeBewaren(const QString& bestand);
} // namespace CsvExport
