#pragma once

#include "KlasZender.h"
#include "Opslag.h"
#include "Voortgang.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>

// Records into the store on a thread of its own: the game only hands a record over, which takes
// microseconds, while the disk, a lock held by a second copy of the program or a damaged file are
// the writer's business. When the store cannot be used, one line says why and the game goes on
// unrecorded.
class Schrijver final : public Voortgang {
public:
    using Melder = std::function<void(const QString& regel)>;
    // Where the rows go besides this computer's store. Without a connection string they stay here.
    struct Klas {
        KlasZender::Instelling zender;
        QString computer; // empty: this computer's own key
    };
    // `melder` gets each line for the user; by default they go to stderr. It may be called from the
    // writer's and the sender's threads.
    explicit Schrijver(const QString& pad, Melder melder = {}, Klas klas = {});
    // Writes what was handed over, then stops.
    ~Schrijver() override;

    void antwoord(const Antwoord& a) override;
    void som(const OpgelosteSom& s) override;
    int sessieBegin(qint64 tijd, const QString& speler, int cijfers) override;
    void sessieEinde(int sessie, qint64 tijd) override;

    // Returns once everything handed over so far has been written, or dropped.
    void wachtTotGeschreven();
    // Whether records are still taken (false once the store turned out to be unusable).
    bool neemtOp() const { return !weg_.load(); }

private:
    struct SessieBegin {
        int id;
        qint64 tijd;
        QString speler;
        int cijfers;
    };
    struct SessieEinde {
        int id;
        qint64 tijd;
    };
    using Taak = std::variant<Antwoord, OpgelosteSom, SessieBegin, SessieEinde>;

    void zet(Taak taak);
    void draai();
    bool schrijf(Opslag& opslag, const std::deque<Taak>& taken);

    QString pad_;
    Melder melder_;
    std::mutex m_;
    std::condition_variable wakker_, klaar_;
    std::deque<Taak> rij_;
    bool stop_ = false;
    bool bezig_ = false;
    std::atomic<bool> weg_{false};
    int volgendeSessie_ = 0;
    QString laatsteFout_;          // writer thread only
    QHash<int, qint64> sessieRij_; // writer thread only: session number -> row
    Klas klas_;
    std::unique_ptr<KlasZender> zender_; // made by the writer thread once the store is open
    std::thread draad_;
};
