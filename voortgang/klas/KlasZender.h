#pragma once

#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Copies the rows of the local store that the class database does not have yet to that server, in
// batches, one server transaction per batch. A row counts as sent only after the server committed
// it, and is marked by its own key; a batch sent twice is harmless, since the server keeps each
// row's key once. The store is the outbox: what could not be sent waits there, through a restart of
// the program or of the server.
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
        int rustMs = 60000;      // how long a connection may stay without work before it is closed
        Bevestiging bevestiging; // may be empty
    };
    // Bezet: a lock or the server's statement limit; Geweigerd: the server answered with a refusal
    // (a right, a trigger, a check); Mislukt: the local store.
    enum class Uitkomst { Niets, Verzonden, Onbereikbaar, Bezet, Geweigerd, Mislukt, Nieuwer, Afgebroken };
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
    int verzonden() const;
    // Rows set aside as malformed (out of range, no UUID for a key): never sent, never in the way.
    int apartGezet() const;
    // The Dutch line for the last failure; its technical detail goes to stderr only.
    QString melding() const;
    void zetOnderbreking(Onderbreking o);

    // Sends on a thread of its own until stopped: whenever new rows are recorded, and after a failure
    // again after a pause that grows to at most 30 s.
    void start();
    void wek();
    // Ends the thread within about `stopMs`, whatever the server does: a wait on the server is broken
    // off at once. Rows not yet marked sent stay in the store for the next start.
    void stop();
    static constexpr int stopMs = 800;
    // How many threads stop() had to leave behind in this process, still inside a call.
    static int achtergelaten();

    // The pause after `mislukt` failures in a row.
    static int pauzeMs(int mislukt);
    // The last session in this computer's store, read when the writer opens it before this run
    // recorded any: an open session up to there was left by an earlier run (Instelling::sessieGrens).
    static qint64 sessieGrens(QSqlDatabase opslag);

private:
    struct Staat;
    std::shared_ptr<Staat> s_; // shared with the thread, which may outlive this object (see stop())
    std::thread draad_;
    static std::atomic<int> achtergelaten_;
};
