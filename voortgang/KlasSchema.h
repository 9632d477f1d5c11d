#pragma once

#include <QSqlDatabase>
#include <QString>

// The class database's tables on the PostgreSQL server: the local store's tables and columns, plus
// `id` (the row's UUID, its primary key) and `computer`, with indexes for one child and for the
// whole class, and the schema's version in `klas_schema`.
namespace KlasSchema {
constexpr int versie = 1;

enum class Staat { Ok, Nieuwer, Mislukt };
struct Uitkomst {
    Staat staat = Staat::Mislukt;
    QString melding;
};

// Makes what is missing, in one transaction that a second computer doing the same waits for. A
// server with a newer schema is left alone.
Uitkomst zorgVoor(QSqlDatabase db);

// Connects, makes what is missing, and closes again: `rekenuil --klas-init`.
Uitkomst maak(const QString& verbinding);

// Opens a connection `naam` to the server the libpq connection string names; the caller removes it.
// Waits at most `wachtS` seconds for the server, unless the string itself says otherwise.
bool verbind(const QString& naam, const QString& verbinding, QString* fout, int wachtS = 5);
void sluit(const QString& naam);
} // namespace KlasSchema
