#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

class PgVerbinding;

// One batch of the store's unsent rows, per table in the order they were recorded: read from the
// store, inserted on the server (one statement per table, in the caller's transaction; a key the
// server has is skipped), and marked sent in the store by the rows' own keys.
// A row that cannot go as it is (a value out of range, a key that is no UUID), found here or refused
// by the server, is set aside: marked so that it is never sent again, and never holds up the rows
// behind it.
class KlasPartij {
public:
    // Marks a row that was set aside, in place of 0 (waiting) or 1 (sent).
    static constexpr int apartGezet = -1;

    // Up to `rijen` rows per table; sessions still open wait for their end, unless their row is up
    // to `sessieGrens` (an earlier run's). False with the store's words in `fout`.
    bool lees(QSqlDatabase lokaal, int rijen, qint64 sessieGrens, QString* fout);
    int aantal() const { return aantal_; }
    // Rows set aside: out of range here, or refused by the server as malformed.
    int apart() const { return apart_; }
    bool voegIn(PgVerbinding& server) const;
    // Whether the server refused the batch for what a row holds, not for who sent it or when.
    static bool misvormd(const QByteArray& sqlstate);
    // After such a refusal, in the caller's new transaction: row by row, each refused one set aside.
    // False when the server failed otherwise.
    bool voegInPerRij(PgVerbinding& server);
    // Marks the rows sent as sent, and those set aside as such, in one transaction.
    bool merk(QSqlDatabase lokaal, QString* fout) const;
    // The recording times of its answers.
    std::vector<qint64> tijden() const;

private:
    struct Rij {
        QVariant rowid, id; // where it lies, and its key (which may be anything when set aside)
    };
    struct Rijen {
        std::vector<Rij> rij;
        std::vector<QVariant> waarden; // per row: id, computer, the columns
        std::vector<Rij> apart;
    };
    std::vector<Rijen> tabellen_;
    int aantal_ = 0;
    int apart_ = 0;
};
