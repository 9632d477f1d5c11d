#include "KlasZender.h"

#include "KlasSchema.h"
#include "KlasVerbinding.h"
#include "Opslag.h"
#include "PgVerbinding.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
struct Tabel {
    const char* naam;
    const char* kolommen;
    int aantal;             // of those columns
    const char* voorwaarde; // which waiting rows may go
};
// A session still open on this computer waits for its end; one left open by an earlier run goes as it is.
const Tabel tabellen[] = {
    {"antwoord", "tijd, speler, cijfers, kolom, plaats, onthouden_in, onthouden_uit, gegeven, juist, goed, ms, eerste",
     12, ""},
    {"som", "tijd, speler, cijfers, punten, fouten, ms", 6, ""},
    {"sessie", "begin, einde, speler, cijfers", 4, " AND (einde IS NOT NULL OR rowid <= %1)"},
};

// A statement takes at most 65535 parameters: 14 per answer.
constexpr int maxRijen = 4000;

struct Partij {
    std::vector<QVariant> id;      // the rows' own keys, by which they are marked
    std::vector<QVariant> waarden; // per row: id, computer, the columns
};

// One multi-row insert: "($1, ..., $n), ($n+1, ...)".
QByteArray invoeging(const Tabel& t, size_t rijen)
{
    QByteArray sql = QByteArray("INSERT INTO ") + t.naam + " (id, computer, " + t.kolommen + ") VALUES ";
    const int breed = t.aantal + 2;
    for (size_t r = 0; r < rijen; ++r) {
        sql += r ? ", (" : "(";
        for (int k = 0; k < breed; ++k)
            sql += (k ? ", $" : "$") + QByteArray::number(qsizetype(r) * breed + k + 1);
        sql += ')';
    }
    return sql + " ON CONFLICT DO NOTHING";
}

void naarStderr(const QString& detail)
{
    if (!detail.isEmpty())
        std::cerr << "rekenuil: (" << detail.toLocal8Bit().constData() << ")" << std::endl;
}
} // namespace

struct KlasZender::Staat {
    QString pad;
    Instelling instelling;
    Melder melder;
    Onderbreking onderbreking;
    std::unique_ptr<Opslag> opslag;
    int stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    PgVerbinding server{stopFd};
    bool schemaGoed = false;
    std::atomic<int> verzonden{0};
    QString melding, detail;

    std::mutex m;
    std::condition_variable wakker, klaar;
    bool werk = false;
    bool stop = false;
    bool gedaan = false;
    bool verlaten = false; // the owner stopped waiting: touch nothing of it any more

    ~Staat()
    {
        server.sluit();
        ::close(stopFd);
    }
    Uitkomst faal(Uitkomst u, const QString& regel, const QString& technisch)
    {
        melding = regel;
        detail = technisch;
        return u;
    }
    Uitkomst serverFout(const QString& regel = {});
    bool verbonden(Uitkomst* u);
    Uitkomst stuur(int* rijen);
    void draai();
};

// One plain sentence per cause; the server's own words go to stderr.
KlasZender::Uitkomst KlasZender::Staat::serverFout(const QString& regel)
{
    const PgVerbinding::Fout f = server.fout();
    const QByteArray& c = f.sqlstate;
    if (f.verbroken || c.startsWith("08") || c.startsWith("57P") || c.startsWith("53")) {
        server.sluit();
        return faal(Uitkomst::Onbereikbaar, QStringLiteral("de klasdatabase is niet bereikbaar"), f.tekst);
    }
    // A batch that failed is rolled back; the connection itself stays.
    server.voer("ROLLBACK");
    if (c == "57014" || c == "55P03" || c.startsWith("40"))
        return faal(Uitkomst::Bezet, QStringLiteral("de klasdatabase is bezet en nam de antwoorden niet op tijd aan"),
                    f.tekst);
    if (!regel.isEmpty())
        return faal(Uitkomst::Geweigerd, regel, f.tekst);
    if (c == "42501")
        return faal(Uitkomst::Geweigerd,
                    QStringLiteral("de klasdatabase geeft deze computer geen recht om antwoorden toe te voegen"),
                    f.tekst);
    return faal(Uitkomst::Geweigerd, QStringLiteral("de klasdatabase weigert de antwoorden"), f.tekst);
}

bool KlasZender::Staat::verbonden(Uitkomst* u)
{
    if (server.isOpen() && schemaGoed)
        return true;
    schemaGoed = false;
    const KlasVerbinding::Ontleed o = KlasVerbinding::ontleed(instelling.verbinding);
    if (o.fout != KlasVerbinding::Fout::Geen) {
        *u = faal(Uitkomst::Geweigerd, KlasVerbinding::melding(o.fout), {});
        return false;
    }
    if (!server.open(o.opties, instelling.wachtS)) {
        *u = serverFout();
        return false;
    }
    const KlasSchema::Uitkomst s = KlasSchema::zorgVoor(server);
    schemaGoed = s.staat == KlasSchema::Staat::Ok;
    if (s.staat == KlasSchema::Staat::Nieuwer)
        *u = faal(Uitkomst::Nieuwer, s.melding, {});
    else if (!schemaGoed)
        *u = serverFout(s.melding);
    return schemaGoed;
}

KlasZender::Uitkomst KlasZender::Staat::stuur(int* rijen)
{
    if (rijen)
        *rijen = 0;
    // Opened by the thread that sends: a connection belongs to the thread that opened it.
    if (!opslag || !opslag->isOpen()) {
        opslag = std::make_unique<Opslag>(pad);
        if (opslag->open(Opslag::Modus::Verzenden) != Opslag::Staat::Ok) {
            const QString m = opslag->melding();
            opslag.reset();
            return faal(Uitkomst::Mislukt, QStringLiteral("de antwoorden voor de klasdatabase zijn niet te lezen"), m);
        }
    }
    Partij partij[std::size(tabellen)];
    int totaal = 0;
    for (size_t t = 0; t < std::size(tabellen); ++t) {
        QSqlQuery q(opslag->db());
        q.setForwardOnly(true);
        QString voorwaarde = QString::fromLatin1(tabellen[t].voorwaarde);
        if (!voorwaarde.isEmpty())
            voorwaarde = voorwaarde.arg(instelling.sessieGrens);
        const QString sql =
            QStringLiteral("SELECT id, computer, %1 FROM %2 WHERE verzonden = 0%3 ORDER BY rowid LIMIT %4")
                .arg(QLatin1String(tabellen[t].kolommen), QLatin1String(tabellen[t].naam), voorwaarde)
                .arg(std::clamp(instelling.batch, 1, maxRijen));
        if (!q.exec(sql))
            return faal(Uitkomst::Mislukt, QStringLiteral("de antwoorden voor de klasdatabase zijn niet te lezen"),
                        q.lastError().text());
        const int velden = q.record().count();
        while (q.next()) {
            partij[t].id.push_back(q.value(0));
            for (int i = 0; i < velden; ++i)
                partij[t].waarden.push_back(q.value(i));
            ++totaal;
        }
    }
    if (totaal == 0)
        return Uitkomst::Niets;

    Uitkomst u = Uitkomst::Onbereikbaar;
    if (!verbonden(&u))
        return u;
    // One transaction; a connection that ends before its commit leaves nothing on the server.
    bool goed = server.voer("BEGIN");
    for (size_t t = 0; goed && t < std::size(tabellen); ++t)
        if (!partij[t].id.empty())
            goed = server.voer(invoeging(tabellen[t], partij[t].id.size()), partij[t].waarden);
    if (!goed)
        return serverFout();
    if (onderbreking && !onderbreking(Fase::Ingevoegd)) {
        server.sluit();
        return Uitkomst::Afgebroken;
    }
    if (!server.voer("COMMIT"))
        return serverFout();
    verzonden += totaal;
    if (rijen)
        *rijen = totaal;
    if (instelling.bevestiging) {
        const qint64 nu = QDateTime::currentMSecsSinceEpoch();
        std::vector<qint64> tijden;
        const size_t breed = size_t(tabellen[0].aantal + 2);
        for (size_t i = 2; i < partij[0].waarden.size(); i += breed) // after the key and the computer
            tijden.push_back(partij[0].waarden[i].toLongLong());
        instelling.bevestiging(tijden, nu);
    }
    if (onderbreking && !onderbreking(Fase::Vastgelegd)) {
        server.sluit();
        return Uitkomst::Afgebroken;
    }

    // Marked only now, and by key: a crash before this line sends the batch again, which the server
    // ignores, and a row wiped meanwhile takes no other row's mark with it.
    QSqlDatabase lokaal = opslag->db();
    QSqlQuery q(lokaal);
    goed = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    QSqlError fout = q.lastError();
    for (size_t t = 0; goed && t < std::size(tabellen); ++t) {
        if (partij[t].id.empty())
            continue;
        QStringList plaatsen;
        for (size_t i = 0; i < partij[t].id.size(); ++i)
            plaatsen << QStringLiteral("?");
        QSqlQuery merk(lokaal);
        goed = merk.prepare(QStringLiteral("UPDATE %1 SET verzonden = 1 WHERE verzonden = 0 AND id IN (%2)")
                                .arg(QLatin1String(tabellen[t].naam), plaatsen.join(QLatin1Char(','))));
        for (const QVariant& id : partij[t].id)
            merk.addBindValue(id);
        goed = goed && merk.exec();
        fout = merk.lastError();
    }
    if (goed && q.exec(QStringLiteral("COMMIT")))
        return Uitkomst::Verzonden;
    if (goed)
        fout = q.lastError();
    QSqlQuery(lokaal).exec(QStringLiteral("ROLLBACK"));
    return faal(Uitkomst::Mislukt, QStringLiteral("wat de klasdatabase kreeg, is op deze computer niet aangestreept"),
                fout.text());
}

void KlasZender::Staat::draai()
{
    int mislukt = 0;
    QString gemeld;
    std::unique_lock lock(m);
    while (!stop) {
        werk = false;
        lock.unlock();
        const Uitkomst u = stuur(nullptr);
        lock.lock();
        // A wait broken off by stop() is no failure to report.
        if (stop || verlaten)
            break;
        if (u == Uitkomst::Verzonden) {
            if (mislukt > 0)
                melder(QStringLiteral("de klasdatabase neemt de antwoorden weer aan"));
            mislukt = 0;
            gemeld.clear();
            continue;
        }
        if (u == Uitkomst::Niets) {
            mislukt = 0;
            wakker.wait(lock, [this] { return stop || werk; });
            continue;
        }
        if (u == Uitkomst::Nieuwer) {
            melder(melding);
            wakker.wait(lock, [this] { return stop; });
            break;
        }
        ++mislukt;
        // One line per run of failures with the same cause, not one per try.
        if (u != Uitkomst::Afgebroken && melding != gemeld) {
            melder(melding + QStringLiteral("; ze wachten op deze computer"));
            naarStderr(detail);
            gemeld = melding;
        }
        wakker.wait_for(lock, std::chrono::milliseconds(pauzeMs(mislukt)), [this] { return stop; });
    }
    if (verlaten) {
        // The program is ending without this thread: what it holds goes with the process. Nothing
        // shared is touched any more (no connection registry, no line), and it never returns.
        lock.unlock();
        (void)opslag.release();
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
    gedaan = true;
    klaar.notify_all();
    lock.unlock();
    server.sluit();
    opslag.reset();
}

KlasZender::KlasZender(const QString& pad, Instelling instelling, Melder melder) : s_(std::make_shared<Staat>())
{
    s_->pad = pad;
    s_->instelling = std::move(instelling);
    s_->melder = std::move(melder);
    if (!s_->melder)
        s_->melder = [](const QString&) {};
}

KlasZender::~KlasZender()
{
    stop();
}

KlasZender::Uitkomst KlasZender::stuur(int* rijen)
{
    return s_->stuur(rijen);
}

int KlasZender::verzonden() const
{
    return s_->verzonden.load();
}

QString KlasZender::melding() const
{
    return s_->melding;
}

void KlasZender::zetOnderbreking(Onderbreking o)
{
    s_->onderbreking = std::move(o);
}

int KlasZender::pauzeMs(int mislukt)
{
    if (mislukt <= 0)
        return 0;
    return mislukt >= 6 ? 30000 : 1000 << (mislukt - 1);
}

void KlasZender::start()
{
    if (!draad_.joinable())
        draad_ = std::thread([s = s_] { s->draai(); });
}

void KlasZender::wek()
{
    {
        std::lock_guard lock(s_->m);
        s_->werk = true;
    }
    s_->wakker.notify_one();
}

std::atomic<int> KlasZender::achtergelaten_{0};

int KlasZender::achtergelaten()
{
    return achtergelaten_.load();
}

void KlasZender::stop()
{
    if (!draad_.joinable())
        return;
    std::unique_lock lock(s_->m);
    s_->stop = true;
    s_->wakker.notify_one();
    // Breaks off any wait on the server: the thread's poll() sees it at once.
    const quint64 een = 1;
    (void)!::write(s_->stopFd, &een, sizeof een);
    if (s_->klaar.wait_for(lock, std::chrono::milliseconds(stopMs), [this] { return s_->gedaan; })) {
        lock.unlock();
        draad_.join();
        return;
    }
    // Still inside a call that no descriptor can end: a host name being looked up, or the local
    // store locked by another program. The thread keeps its own state alive and parks itself once
    // that call returns; its rows stay unmarked in the store for the next start.
    s_->verlaten = true;
    lock.unlock();
    draad_.detach();
    ++achtergelaten_;
}
