#pragma once

#include "Periode.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// One line per child for a class summary: what the child did in a period, each kind of column with
// the number of digits filled in beside how many of them were right at once, and the last day played
// (in any period). Read from any database with the record's tables: this computer's or the class's.
struct Samenvatting {
    struct Telling {
        int ingevuld = 0; // first answers
        int goed = 0;     // of those, right
    };
    // The kinds of column a summary counts, in this order.
    enum Soort {
        ZonderOnthouden,
        MetOnthouden,
        Eenheden,
        Tientallen,
        Honderdtallen,
        Duizendtallen,
        Tienduizendtallen,
        Soorten
    };
    static const char* naam(Soort s); // "zonder onthouden", "eenheden", ...

    QString speler;
    qint64 laatst = 0; // the last answer ever, UTC milliseconds
    int sommen = 0;
    int antwoorden = 0; // every answer in the period, the later tries too
    Telling soort[Soorten];

    // Every child in `db` (or only `speler`), by name; false when the record could not be read, with
    // the reason in `melding`.
    static bool lees(QSqlDatabase db, const Periode& periode, const QString& speler, QList<Samenvatting>& uit,
                     QString& melding);
};
