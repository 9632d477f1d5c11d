#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

class PgVerbinding;

// One batch of the store's unsent rows, per table in the order they were recorded: read from the
// store, inserted on the server (one statement per table, in the caller's transaction; a key the
// server has is skipped), and marked sent in the store by the rows' own keys.
class KlasPartij {
public:
    // Up to `rijen` rows per table; sessions still open wait for their end, unless their row is up
    // to `sessieGrens` (an earlier run's). False with the store's words in `fout`.
    bool lees(QSqlDatabase lokaal, int rijen, qint64 sessieGrens, QString* fout);
    int aantal() const { return aantal_; }
    bool voegIn(PgVerbinding& server) const;
    bool merk(QSqlDatabase lokaal, QString* fout) const;
    // The recording times of its answers.
    std::vector<qint64> tijden() const;

private:
    struct Rijen {
        std::vector<QVariant> id;      // the rows' own keys, by which they are marked
        std::vector<QVariant> waarden; // per row: id, computer, the columns
    };
    std::vector<Rijen> tabellen_;
    int aantal_ = 0;
};
