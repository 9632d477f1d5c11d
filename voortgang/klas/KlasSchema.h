#pragma once

#include <QSqlDatabase>
#include <QString>

class PgVerbinding;

// The class database's tables on the PostgreSQL server: the local store's tables and columns, plus
// `id` (the row's UUID, its primary key) and `computer`, with indexes for one child and for the
// whole class, and the schema's version in `klas_schema`.
namespace KlasSchema {
// 2: every value checked against its range at the door.
constexpr int versie = 2;

enum class Staat { Ok, Nieuwer, Mislukt };
struct Uitkomst {
    Staat staat = Staat::Mislukt;
    QString melding; // one Dutch line
    QString detail;  // the server's or libpq's own words, for stderr only
};

// Makes what is missing, in one transaction that a second computer doing the same waits for. A
// server with a newer schema is left alone. Tables of an earlier version that this connection may not
// change are used as they are, unless `alleenDeEigenaar` (the owner's --klas-init): then that fails.
Uitkomst zorgVoor(PgVerbinding& verbinding, bool alleenDeEigenaar = false);

// Connects, makes what is missing, and closes again: `rekenuil --klas-init`.
Uitkomst maak(const QString& verbinding);

// Opens a Qt connection `naam` to the server the libpq connection string names, with the timeouts
// every connection of ours has (KlasVerbinding); the caller removes it. Waits at most `wachtS`
// seconds for the server, unless the string itself says otherwise. Blocks: never call it on the
// user interface's thread. `fout` gets the technical detail, for stderr, not for a window.
bool verbind(const QString& naam, const QString& verbinding, QString* fout, int wachtS = 5);
void sluit(const QString& naam);
} // namespace KlasSchema
