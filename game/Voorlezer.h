#pragma once

#include "Spraak.h"

#include <QString>

#include <functional>
#include <memory>

// What a game screen reads aloud for a child who chose it: the instructions when the screen opens,
// the hint after a wrong digit, the congratulation. Off, it says nothing; it falls silent whenever a
// sound effect is to play.
class Voorlezer {
public:
    // `spraak` null: this computer cannot read aloud.
    Voorlezer(Spraak* spraak, bool aan);
    ~Voorlezer();
    Voorlezer(const Voorlezer&) = delete;
    Voorlezer& operator=(const Voorlezer&) = delete;

    // Empty when reading aloud can be chosen; otherwise why not.
    QString waaromNiet() const;
    // Hands `toon` what `waaromNiet` says now, and again once the speech service has been reached.
    void meldMogelijk(const std::function<void(const QString&)>& toon);
    bool aan() const { return aan_; }
    void zetAan(bool aan);
    // Says `tekst` when on, its line breaks as pauses, in place of whatever it was saying.
    void lees(const QString& tekst);
    void zwijg();

private:
    Spraak& spraak() const;

    Spraak* spraak_;
    mutable GeenSpraak geen_;
    bool aan_;
    std::shared_ptr<bool> leeft_ = std::make_shared<bool>(true);
};
