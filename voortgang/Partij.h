#pragma once

#include "Voortgang.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <deque>
#include <variant>

// What the writer records, and one batch of it written in one transaction: all of it or nothing.
namespace Partij {
struct SessieBegin {
    int id;
    qint64 tijd;
    QString speler;
    int cijfers;
};
struct SessieEinde {
    int id;
    qint64 tijd;
};
struct OpMaat {
    QString speler;
    bool aan;
};
struct Vaardigheid {
    QString speler, naam;
    double waarde;
    int aantal;
};
struct Moeilijkheid {
    QString soort;
    double waarde;
    int aantal;
};
using Taak = std::variant<Antwoord, OpgelosteSom, SessieBegin, SessieEinde, OpMaat, Vaardigheid, Moeilijkheid>;

// Writes `taken` in order, in one transaction. `sessies` (session number -> row) changes only once
// the transaction has committed: a batch rolled back leaves it as it was, to be written again.
// On failure `fout` tells why.
bool schrijf(QSqlDatabase db, const std::deque<Taak>& taken, const QString& computer, QHash<int, qint64>& sessies,
             QSqlError& fout);
} // namespace Partij
