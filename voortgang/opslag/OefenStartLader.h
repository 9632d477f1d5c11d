#pragma once

#include "OefenStart.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

// Reads a child's practice from the record on a thread of its own, so that a store held by another
// program or a record of years never keeps the game screen waiting. A store that stays busy is tried
// again for a while; what cannot be read is given up quietly, and the next start tries again.
class OefenStartLader {
public:
    // Called on `ontvanger`'s thread: what was read, or nothing when the record could not be read.
    using Klaar = std::function<void(std::optional<OefenStart::Gelezen>)>;
    // Reads the answers of `speler` given before `tot` (ms since 1970) from the record at `pad`.
    // `ontvanger` outlives the reader (it owns it, or is made before it).
    OefenStartLader(const QString& pad, const QString& speler, qint64 tot, QObject* ontvanger, Klaar klaar);
    // Stops the reading (within one wait for a lock) and waits for its thread.
    ~OefenStartLader();
    OefenStartLader(const OefenStartLader&) = delete;
    OefenStartLader& operator=(const OefenStartLader&) = delete;

    // How long one attempt waits for another program's lock, and how long a busy store is tried in all.
    static constexpr int stapMs = 200;
    static constexpr int geduldMs = 60000;

private:
    std::optional<OefenStart::Gelezen> lees(const QString& pad, const QString& speler, qint64 tot);

    std::atomic<bool> stop_{false};
    std::thread draad_;
};
