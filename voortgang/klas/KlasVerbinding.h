#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// A class database's connection string as libpq itself reads it: the keyword form and the URI form
// alike, with ';' read as a space, as Qt's PostgreSQL driver has always handed it over. A string that
// names a password, or that libpq cannot read, is never used: passwords belong in ~/.pgpass or
// pg_service.conf. A dbname that libpq would read as a connection string or URI of its own is read so
// too, and holds no password either.
namespace KlasVerbinding {
using Opties = std::vector<std::pair<QByteArray, QByteArray>>; // keyword, value, in libpq's order

enum class Fout { Geen, Onleesbaar, Wachtwoord };
struct Ontleed {
    Fout fout = Fout::Onleesbaar;
    Opties opties; // only the keywords the string sets
};
Ontleed ontleed(const QString& verbinding);

// A server's message with the database name and the user of `opties` masked where it quotes them ("***"):
// a setting may have put more in them than a name.
QString verberg(const QString& bericht, const Opties& opties);

// Why a string was refused, as one Dutch piece that quotes nothing of it.
QString reden(Fout fout);
// The same as a line of its own.
QString melding(Fout fout);

// What every connection gets before the string's own options (which win, as the later ones do):
// the time a connection attempt may take, TCP keepalives and a time to give up on unanswered data.
Opties metTijden(const Opties& opties, int wachtS);
// The server side: no statement and no wait for a lock holds a connection longer than this.
constexpr int statementMs = 15000;
constexpr int lockMs = 5000;
// Sets those on a connection that has just been opened (Qt's driver, for the teacher's view).
QByteArray tijdenSql();
// Sets them for the transaction under way only: nothing stays on the server's connection, so that
// they hold through a pooler that hands each transaction another one (PgBouncer's transaction mode).
QByteArray tijdenInTransactieSql();

// The keyword form with every value quoted, which reads back as exactly these options (also after
// Qt's driver turned ';' into spaces: `ontleed` refuses values with one).
QByteArray alsTekst(const Opties& opties);
} // namespace KlasVerbinding
