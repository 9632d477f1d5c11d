/*
 * Runs libpq's asynchronous calls behind methods that wait: open() drives the connection handshake
 * and voer() one statement, and both sleep in wacht(). Each sets one deadline and hands it to
 * every wait, so many short waits together stay within it. A lost connection goes through
 * mislukt(), which records the reason in fout_ and closes; voer() then fails until open() succeeds
 * again. A refusal by the server only fills fout_ and leaves the connection open.
 */
#include "PgVerbinding.h"

#include <QDateTime>

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace {
qint64 nu()
{
    return QDateTime::currentMSecsSinceEpoch();
}
} // namespace

// Returns false so that a caller can return the call itself. The text must be copied out of libpq
// beforehand, as PQerrorMessage() belongs to the connection that sluit() frees.
bool PgVerbinding::mislukt(const QString& tekst, bool verbroken)
{
    fout_.tekst = KlasVerbinding::verberg(tekst, opties_).simplified();
    fout_.verbroken = verbroken;
    if (verbroken)
        sluit();
    return false;
}

void PgVerbinding::sluit()
{
    // Non-blocking: the goodbye to a frozen server never waits.
    if (conn_)
        PQfinish(conn_);
    conn_ = nullptr;
}

// `tot` is a moment in ms since 1970, not a duration. With 2500 ms left and no event, the loop
// polls for 1000, 1000 and about 500 ms, then answers Tijd. An interrupted poll goes round again.
PgVerbinding::Klaar PgVerbinding::wacht(bool schrijven, qint64 tot)
{
    for (;;) {
        const qint64 over = tot - nu();
        if (over <= 0)
            return Klaar::Tijd;
        // The socket is asked for anew on each round, since libpq may change it while connecting.
        pollfd p[2] = {{PQsocket(conn_), short(schrijven ? POLLOUT | POLLIN : POLLIN), 0}, {stopFd_, POLLIN, 0}};
        const int n = ::poll(p, stopFd_ >= 0 ? 2 : 1, int(std::min<qint64>(over, 1000)));
        if (n < 0 && errno != EINTR)
            return Klaar::Fout;
        // Tested before the socket, so that a busy server cannot hold off the owner's stop.
        if (stopFd_ >= 0 && (p[1].revents & POLLIN))
            return Klaar::Stop;
        if (n > 0 && p[0].revents)
            return Klaar::Ja;
    }
}

bool PgVerbinding::open(const KlasVerbinding::Opties& opties, int wachtS)
{
    sluit();
    fout_ = {};
    opties_ = opties;
    const KlasVerbinding::Opties alle = KlasVerbinding::metTijden(opties, wachtS);
    std::vector<const char*> sleutels, waarden;
    // The two arrays point into `alle`, which must therefore outlive PQconnectStartParams().
    for (const auto& [sleutel, waarde] : alle) {
        sleutels.push_back(sleutel.constData());
        waarden.push_back(waarde.constData());
        // A value of 10 gives 10 s; 0, 1 or text that is no number gives 2 s.
        if (sleutel == "connect_timeout")
            wachtS = std::max(waarde.toInt(), 2); // the later one wins, as in libpq
    }
    sleutels.push_back(nullptr);
    waarden.push_back(nullptr);
    // The string is never taken apart again here (no dbname expansion): these are the options checked.
    conn_ = PQconnectStartParams(sleutels.data(), waarden.data(), 0);
    if (!conn_)
        return mislukt(QStringLiteral("geen geheugen voor een verbinding"), true);
    const qint64 tot = nu() + qint64(wachtS) * 1000;
    PostgresPollingStatusType stap = PGRES_POLLING_WRITING;
    while (PQstatus(conn_) != CONNECTION_BAD && stap != PGRES_POLLING_OK && stap != PGRES_POLLING_FAILED) {
        const Klaar k = wacht(stap == PGRES_POLLING_WRITING, tot);
        if (k == Klaar::Stop)
            return mislukt(QStringLiteral("afgebroken"), true);
        if (k == Klaar::Tijd)
            return mislukt(QStringLiteral("geen antwoord binnen %1 s").arg(wachtS), true);
        stap = PQconnectPoll(conn_);
    }
    if (PQstatus(conn_) != CONNECTION_OK)
        return mislukt(QString::fromUtf8(PQerrorMessage(conn_)), true);
    PQsetnonblocking(conn_, 1);
    // The server's notices ("already exists, skipping") are no news for anyone.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    return true;
}

// `waarde` keeps its old content when no row comes back, and becomes empty for an SQL NULL.
bool PgVerbinding::voer(const QByteArray& sql, const std::vector<QVariant>& parameters, QString* waarde)
{
    fout_ = {};
    if (!conn_)
        return mislukt(QStringLiteral("geen verbinding"), true);
    std::vector<QByteArray> tekst;
    std::vector<const char*> p;
    tekst.reserve(parameters.size());
    for (const QVariant& v : parameters) {
        tekst.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
        p.push_back(v.isNull() ? nullptr : tekst.back().constData());
    }
    if (!PQsendQueryParams(conn_, sql.constData(), int(p.size()), nullptr, p.data(), nullptr, nullptr, 0))
        return mislukt(QString::fromUtf8(PQerrorMessage(conn_)), true);
    const qint64 tot = nu() + wachtMs;
    bool goed = true;
    for (;;) {
        // Everything out, then the next answer in; reading in between keeps a full pipe from locking both ends.
        for (;;) {
            // PQflush() gives 1 while part of the statement is unsent. Only at 0 and no longer
            // busy can PQgetResult() be called without blocking.
            const int over = PQflush(conn_);
            if (over < 0)
                return mislukt(QString::fromUtf8(PQerrorMessage(conn_)), true);
            if (over == 0 && !PQisBusy(conn_))
                break;
            const Klaar k = wacht(over > 0, tot);
            if (k == Klaar::Stop)
                return mislukt(QStringLiteral("afgebroken"), true);
            if (k == Klaar::Tijd)
                return mislukt(QStringLiteral("geen antwoord binnen %1 s").arg(wachtMs / 1000), true);
            if (k == Klaar::Fout || !PQconsumeInput(conn_))
                return mislukt(QString::fromUtf8(PQerrorMessage(conn_)), true);
        }
        // Results are taken until null, even after a refusal: libpq accepts no new statement
        // before that.
        PGresult* r = PQgetResult(conn_);
        if (!r)
            break;
        const std::unique_ptr<PGresult, decltype(&PQclear)> uitslag(r, PQclear);
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && goed) {
            goed = false;
            fout_.sqlstate = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            fout_.tekst = KlasVerbinding::verberg(QString::fromUtf8(PQresultErrorMessage(r)), opties_).simplified();
        } else if (s == PGRES_TUPLES_OK && waarde && PQntuples(r) > 0 && PQnfields(r) > 0) {
            *waarde = QString::fromUtf8(PQgetvalue(r, 0, 0));
        }
    }
    // A reason the server gave before the connection broke goes before libpq's own, and its
    // sqlstate stays in fout_.
    if (PQstatus(conn_) == CONNECTION_BAD)
        return mislukt(fout_.tekst.isEmpty() ? QString::fromUtf8(PQerrorMessage(conn_)) : fout_.tekst, true);
    return goed;
}
