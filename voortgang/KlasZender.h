#pragma once

#include <QString>

class Opslag;

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Copies the rows of the local store that the class database does not have yet to that server, in
// batches, one server transaction per batch. A row counts as sent only after the server committed
// it; a batch sent twice is harmless, since the server keeps each row's key once. The store is the
// outbox: what could not be sent waits there, through a restart of the program or of the server.
class KlasZender {
public:
    // Tells, per batch, when the server committed it (ms since 1970) and the recording times of its
    // answers; for measuring.
    using Bevestiging = std::function<void(const std::vector<qint64>& tijden, qint64 vastgelegd)>;
    struct Instelling {
        QString verbinding;      // libpq connection string
        int batch = 500;         // rows per table per batch
        qint64 sessieGrens = 0;  // sessions up to this row are from earlier runs: sent even when open
        int wachtS = 5;          // how long a connection attempt may take
        Bevestiging bevestiging; // may be empty
    };
    enum class Uitkomst { Niets, Verzonden, Onbereikbaar, Mislukt, Nieuwer, Afgebroken };
    // The points between the steps of one batch, where tests stop a batch as a crash would.
    enum class Fase { Ingevoegd, Vastgelegd };
    // Returns false to break the batch off right there, as if the program was killed.
    using Onderbreking = std::function<bool(Fase)>;
    using Melder = std::function<void(const QString& regel)>;

    KlasZender(const QString& pad, Instelling instelling, Melder melder);
    ~KlasZender();
    KlasZender(const KlasZender&) = delete;
    KlasZender& operator=(const KlasZender&) = delete;

    // One batch, on the calling thread. `rijen` gets the number of rows the server committed.
    Uitkomst stuur(int* rijen = nullptr);
    int verzonden() const { return verzonden_; }
    void zetOnderbreking(Onderbreking o) { onderbreking_ = std::move(o); }

    // Sends on a thread of its own until stopped: whenever new rows are recorded, and after a failure
    // again after a pause that grows to at most 30 s.
    void start();
    void wek();
    void stop();

    // The pause after `mislukt` failures in a row.
    static int pauzeMs(int mislukt);

private:
    void draai();
    bool verbonden();
    void verbreek();

    QString pad_;
    Instelling instelling_;
    Melder melder_;
    Onderbreking onderbreking_;
    QString lokaal_, server_; // connection names
    std::unique_ptr<Opslag> opslag_;
    bool schemaGoed_ = false;
    bool nieuwer_ = false;
    int verzonden_ = 0;
    QString fout_;

    std::mutex m_;
    std::condition_variable wakker_;
    bool werk_ = false;
    bool stop_ = false;
    std::thread draad_;
};
