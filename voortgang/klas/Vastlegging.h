#pragma once

#include "KlasZender.h"
#include "Schrijver.h"

#include <memory>

// The learning record as the game hands it over: this computer's writer, joined to the class sender
// when a class database is set. Both are made when first used or warmed up: the writer's thread opens
// the store and loads the SQL drivers, which would otherwise compete with showing the splash.
class Vastlegging final : public Voortgang {
public:
    // Without a connection string in `klas`, the rows stay on this computer. `computer`: the key the
    // rows carry; empty: this computer's own.
    explicit Vastlegging(QString pad, Schrijver::Melder melder = {}, KlasZender::Instelling klas = {},
                         QString computer = {});
    // The writer's last try first, then the sender's bounded stop.
    ~Vastlegging() override;
    Vastlegging(const Vastlegging&) = delete;
    Vastlegging& operator=(const Vastlegging&) = delete;

    // Before the first record: at each start, remove from this computer's store what is older than
    // `maanden` months (0: nothing), on the writer's thread once it opened the store, with one line.
    void zetBewaren(int maanden) { bewaren_ = maanden; }
    void warmUp() { schrijver(); }
    void neemOp(Stuk stuk) override { schrijver().neemOp(std::move(stuk)); }
    Schrijver& schrijver();

private:
    QString pad_;
    Schrijver::Melder melder_;
    KlasZender::Instelling klas_;
    QString computer_;
    int bewaren_ = 0;
    bool opgeruimd_ = false;             // writer's thread
    std::unique_ptr<KlasZender> zender_; // made on the writer's thread once the store is open
    std::unique_ptr<Schrijver> schrijver_;
};
