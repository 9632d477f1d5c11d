#pragma once

#include <QString>

#include <functional>

// Reads texts aloud in Dutch, for a child who does not read yet. Speaking never holds the game up:
// `zeg` returns at once and the desktop's speech service speaks on its own.
class Spraak {
public:
    virtual ~Spraak() = default;

    // Empty when Dutch can be spoken; otherwise why not, in a sentence a parent understands (also
    // while the service is still being reached).
    virtual QString waaromNiet() = 0;
    // Reaches the service in the background, if that has not been done; `klaar` runs on this thread
    // once `waaromNiet` holds its answer.
    virtual void bereidVoor(std::function<void()> klaar) { klaar(); }
    // Stops whatever is being said and says `tekst`, as soon as the service is reached; nothing where
    // Dutch cannot be spoken.
    virtual void zeg(const QString& tekst) = 0;
    // Stops at once: a sound effect is about to play, or the screen goes.
    virtual void zwijg() = 0;
};

// Where nothing is read aloud.
class GeenSpraak final : public Spraak {
public:
    QString waaromNiet() override { return QStringLiteral("Voorlezen kan niet op deze computer."); }
    void zeg(const QString&) override {}
    void zwijg() override {}
};
