/*
 * Reads a child's practice on a separate thread and queues the result to ontvanger's thread. The
 * destructor sets stop_, which the retry loop and the row reading both watch, then joins, since
 * the thread uses this object's members. Once stop_ is seen, klaar is not queued.
 */
#include "OefenStartLader.h"

#include "Opslag.h"

#include <QElapsedTimer>
#include <QMetaObject>

OefenStartLader::OefenStartLader(const QString& pad, const QString& speler, qint64 tot, QObject* ontvanger, Klaar klaar)
{
    draad_ = std::thread([this, pad, speler, tot, ontvanger, klaar] {
        std::optional<OefenStart::Gelezen> g = lees(pad, speler, tot);
        if (stop_.load())
            return;
        QMetaObject::invokeMethod(
            ontvanger, [klaar, g = std::move(g)] { klaar(g); }, Qt::QueuedConnection);
    });
}

OefenStartLader::~OefenStartLader()
{
    stop_.store(true);
    draad_.join();
}

std::optional<OefenStart::Gelezen> OefenStartLader::lees(const QString& pad, const QString& speler, qint64 tot)
{
    QElapsedTimer klok;
    klok.start();
    // Short waits for a lock, tried again, so that the program can end while another one holds the store.
    while (!stop_.load()) {
        Opslag opslag(pad);
        opslag.zetWachtMs(stapMs);
        const Opslag::Staat staat = opslag.open(Opslag::Modus::Lezen);
        // No record is a successful read with a fresh Leerling, not a failure.
        if (staat == Opslag::Staat::Geen)
            return OefenStart::Gelezen{{}, true, 0, false};
        if (staat == Opslag::Staat::Ok) {
            // Each try fills a new Gelezen, so answers from a broken-off read are never learned
            // twice.
            OefenStart::Gelezen g = OefenStart::lees(opslag.db(), speler, tot, &stop_);
            if (g.gelezen)
                return g;
            // A read ended by stop_ also leaves here, with bezet false.
            if (!g.bezet)
                return std::nullopt;
        } else if (staat != Opslag::Staat::Bezet) {
            return std::nullopt;
        }
        if (klok.elapsed() > geduldMs)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(stapMs));
    }
    return std::nullopt;
}
