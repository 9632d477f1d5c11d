#pragma once

#include "Opslag.h"
#include "Partij.h"
#include "Voortgang.h"
#include "Wachtbestand.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Records into the store on a thread of its own: the game only hands a record over, which takes
// microseconds, while the disk, a lock held by another program or a damaged file are the writer's
// business. A store that is busy (a second copy of the program, a backup, `sqlite3`) is not broken:
// what cannot be written now waits in memory, in order, and is tried again after a pause. When the
// store cannot be used at all, one line says why and the game goes on unrecorded. What still waits
// when the program ends goes into a file beside the store, which the next run takes in first.
class Schrijver final : public Voortgang {
public:
    using Melder = std::function<void(const QString& regel)>;
    // What others (the class sender) hear on the writer's thread: the store was opened, rows were
    // written. Either may be empty.
    struct Haken {
        std::function<void(QSqlDatabase db)> geopend;
        std::function<void()> geschreven;
    };
    // `melder` gets each line for the user; by default they go to stderr. It may be called from the
    // writer's thread. The technical detail of a failure goes to stderr alone. `computer` is the key
    // the rows carry; empty: this computer's own.
    explicit Schrijver(const QString& pad, Melder melder = {}, Haken haken = {}, QString computer = {});
    // Tries once more, within `eindMs`, to write what waits, says how many answers could not be
    // kept, then stops.
    ~Schrijver() override;

    void neemOp(Stuk stuk) override;

    // Returns once everything handed over so far has been tried: written, or waiting for the store.
    void wachtTotGeschreven();
    // Waits at most `ms` until nothing waits any more; whether that came.
    bool wachtTotBewaard(int ms);
    // How many records wait in memory for the store.
    int wachtend();
    // Tries what waits now, without waiting for the end of the pause.
    void probeerNu();
    // Whether records are still taken (false once the store turned out to be unusable).
    bool neemtOp() const { return !weg_.load(); }

    // How many records may wait for a busy store; what comes beyond them is not kept.
    static constexpr int maxWachtend = 100000;
    // How long one attempt waits for another program's lock, and the last one at the end at most.
    static constexpr int wachtMs = 750;
    static constexpr int eindMs = 1000;
    // The pause after `mislukt` failed attempts in a row.
    static int pauzeMs(int mislukt);

private:
    using Klok = std::chrono::steady_clock;

    void zet(Partij::Taak taak);
    void draai();
    // One attempt at writing `taken`, opening the store first when it is not open yet.
    bool probeer(Opslag& opslag, const std::deque<Partij::Taak>& taken, int ms);
    void begin(Opslag& opslag);
    // Takes in what waited in the file beside the store, once; whether nothing waits there any more.
    bool neemIn(Opslag& opslag);
    // Keeps what could not be written at the end in the file beside the store; how many answers wait
    // there, or -1 when the file could not be written.
    int bewaarVoorLater(const std::deque<Partij::Taak>& wacht);
    void meld(const QString& regel, const QString& detail = {});

    QString pad_;
    Melder melder_;
    std::mutex m_;
    std::condition_variable wakker_, klaar_;
    std::deque<Partij::Taak> rij_;
    bool stop_ = false;
    bool bezig_ = false;
    bool nu_ = false;
    int wachtend_ = 0; // records tried and waiting in the writer thread
    int verloren_ = 0; // answers not taken because too many waited
    bool vol_ = false; // too many waited since the store was last free
    Klok::time_point gestopt_;
    std::atomic<bool> weg_{false};
    QString reden_, detail_;       // writer thread only: why the last attempt failed
    QHash<int, qint64> sessieRij_; // writer thread only: session number -> row
    Haken haken_;
    QString computer_;
    Wachtbestand::Inhoud bestand_; // writer thread only: what waited in the file at the start
    std::thread draad_;
};
