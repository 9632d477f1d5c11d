#pragma once

#include <QSqlDatabase>
#include <QString>

// The learning record's file: an SQLite database in WAL mode, one per user, that other tools can read.
// It follows the program's file rules: never opened through a symbolic link, only a regular file,
// nothing that could block. A file that is not a database, or fails its check, is put aside under
// a name of its own (never deleted) and a new record is started.
class Opslag {
public:
    // The schema this program writes. 1: answers and sums; 2: the first answer to each mark marked,
    // sessions, and indexes by player and time; 3: the answers' index holds what the parents' view reads;
    // 4: every row has a key (a UUID), the computer it came from, and whether the class database has it.
    static constexpr int versie = 4;

    enum class Staat {
        Ok,             // ready
        Geen,           // (reading) no record there yet
        Link,           // a symbolic link lies in its place
        NietGewoon,     // a FIFO, a folder or a device lies in its place
        AlleenLezen,    // the file is read-only
        MapAlleenLezen, // its folder is read-only
        Nieuwer,        // (writing) made by a newer program: left as it is
        Beschadigd,     // (reading) not a database, or damaged
        Mislukt         // anything else: no SQLite driver, a full disk, a lock held too long
    };
    // Verzenden: writes into a record that the writer has already opened, checked and brought to
    // this schema; the class database's sender marks rows there. No second pass over every page,
    // no schema work, and a damaged file is the writer's to put aside.
    enum class Modus { Lezen, Schrijven, Verzenden };

    explicit Opslag(const QString& pad);
    ~Opslag();
    Opslag(const Opslag&) = delete;
    Opslag& operator=(const Opslag&) = delete;

    // Checks the file and opens it; writing also creates, checks every page and upgrades it. Nothing
    // is written before all checks have passed. Reading checks the schema alone.
    Staat open(Modus modus);
    // One line that tells a parent what went wrong, or what was done (a damaged file put aside).
    const QString& melding() const { return melding_; }
    // Where a damaged file was put aside; empty when none was.
    const QString& apart() const { return apart_; }
    const QString& pad() const { return pad_; }
    QSqlDatabase db() const;
    bool isOpen() const;

    // The connection waits this long for another writer (a second copy of the program) to finish.
    static constexpr int wachtMs = 5000;

private:
    Staat fout(Staat staat, const QString& melding);
    Staat verbind(bool alleenLezen);
    Staat controleer(Modus modus);
    Staat zetApart();
    bool maakSchema();
    void sluit();

    QString pad_;
    QString naam_;
    QString melding_;
    QString apart_;
};
