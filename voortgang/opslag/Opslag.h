#pragma once

#include "OpslagSchema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// The learning record's file: an SQLite database in WAL mode, one per user, that other tools can read.
// It follows the program's file rules: never opened through a symbolic link, only a regular file,
// nothing that could block. A file that is not a database, or fails its check, is put aside under
// a name of its own (never deleted) and a new record is started.
class Opslag {
public:
    // The schema this program writes (OpslagSchema tells what each version holds).
    static constexpr int versie = OpslagSchema::versie;

    enum class Staat {
        Ok,             // ready
        Geen,           // (reading) no record there yet
        Link,           // a symbolic link lies in its place
        NietGewoon,     // a FIFO, a folder or a device lies in its place
        AlleenLezen,    // the file is read-only
        MapAlleenLezen, // its folder is read-only
        Nieuwer,        // (writing) made by a newer program: left as it is
        Beschadigd,     // (reading) not a database, or damaged
        Vreemd,         // (reading) another program's database: tables that are not ours
        Bezet,          // another program held the file longer than a lock is waited for
        Mislukt         // anything else: no SQLite driver, a full disk, no rights
    };
    // Verzenden: writes into a record that the writer has already opened, checked and brought to
    // this schema; the class database's sender marks rows there. No second pass over every page,
    // no schema work, and a damaged file is the writer's to put aside. Wissen: removes rows from a
    // record of this or an older schema, never one of a newer program; no schema work, nothing put aside.
    // Only Schrijven puts a damaged file, or one that is not ours, aside: every other mode leaves it.
    enum class Modus { Lezen, Schrijven, Verzenden, Wissen };

    explicit Opslag(const QString& pad);
    ~Opslag();
    Opslag(const Opslag&) = delete;
    Opslag& operator=(const Opslag&) = delete;

    // Checks the file and opens it; writing also creates, checks every page and upgrades it. Nothing
    // is written before all checks have passed. Reading checks the schema alone.
    Staat open(Modus modus);
    // One line that tells a parent what went wrong, or what was done (a damaged file put aside).
    const QString& melding() const { return melding_; }
    // The technical detail of the last failure (SQLite's own text), for stderr only; may be empty.
    const QString& detail() const { return detail_; }
    // One plain Dutch sentence for the cause of a failed query: busy, a full disk, no rights, damaged.
    static QString reden(const QSqlError& e);
    // The cause of a lock held by another program, in the same words.
    static QString bezet();
    // Whether a failure is a lock held by another program, which passes.
    static bool isBezet(const QSqlError& e);
    // Where a damaged file was put aside; empty when none was.
    const QString& apart() const { return apart_; }
    const QString& pad() const { return pad_; }
    QSqlDatabase db() const;
    bool isOpen() const;

    // The connection waits this long for another writer (a second copy of the program) to finish.
    static constexpr int wachtMs = 5000;
    // How long this connection waits instead; set before open().
    void zetWachtMs(int ms) { wachtMs_ = ms; }

private:
    Staat fout(Staat staat, const QString& melding, const QString& detail = {});
    Staat fout(const QSqlError& e);
    Staat verbind(bool alleenLezen);
    Staat controleer(Modus modus);
    Staat zetApart(Staat waarom);
    bool maakSchema(QSqlError& e);
    void sluit();

    QString pad_;
    QString naam_;
    QString melding_;
    QString detail_;
    int wachtMs_ = wachtMs;
    QString apart_;
};
