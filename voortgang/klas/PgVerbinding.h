#pragma once

#include "KlasVerbinding.h"

#include <QString>
#include <QVariant>

#include <vector>

struct pg_conn;

// One connection to a PostgreSQL server through libpq, in which every wait is a poll() on the
// server's socket together with a file descriptor of the owner's: once that one is readable, the
// wait ends at once. A frozen server or a lock that is never given up thus holds the thread only as
// long as its owner allows. Belongs to one thread.
class PgVerbinding {
public:
    struct Fout {
        QByteArray sqlstate;    // the server's code for its refusal; empty when it did not answer
        QString tekst;          // libpq's or the server's own words, for stderr, the setting masked
        bool verbroken = false; // the connection is gone: no answer, or the owner broke the wait off
    };

    explicit PgVerbinding(int stopFd = -1) : stopFd_(stopFd) {}
    ~PgVerbinding() { sluit(); }
    PgVerbinding(const PgVerbinding&) = delete;
    PgVerbinding& operator=(const PgVerbinding&) = delete;

    // Connects with `opties` (besides our own timeouts) within `wachtS` seconds, or the string's own
    // connect_timeout. Nothing is set on the server's session: the server's limits on statements and
    // locks come with each transaction (begin()), as a pooler in transaction mode needs.
    bool open(const KlasVerbinding::Opties& opties, int wachtS);
    bool isOpen() const { return conn_ != nullptr; }
    void sluit();

    // One statement with its parameters as text (a null QVariant: NULL); the first column of the
    // first row into `waarde` when given. The client gives up after `wachtMs` without an answer.
    bool voer(const QByteArray& sql, const std::vector<QVariant>& parameters = {}, QString* waarde = nullptr);
    const Fout& fout() const { return fout_; }
    // BEGIN, with the statement and lock timeouts for this transaction.
    bool begin() { return voer("BEGIN") && voer(KlasVerbinding::tijdenInTransactieSql()); }

    // The longest a statement waits for an answer: the server's own limit and then some.
    static constexpr int wachtMs = KlasVerbinding::statementMs + 10000;

private:
    enum class Klaar { Ja, Stop, Tijd, Fout };
    Klaar wacht(bool schrijven, qint64 tot);
    bool mislukt(const QString& tekst, bool verbroken);

    int stopFd_;
    KlasVerbinding::Opties opties_; // masked in every message
    pg_conn* conn_ = nullptr;
    Fout fout_;
};
