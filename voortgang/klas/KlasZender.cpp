#include "KlasZender.h"

#include "Melding.h"

#include "KlasPartij.h"
#include "KlasSchema.h"
#include "KlasVerbinding.h"
#include "Opslag.h"
#include "PgVerbinding.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
void naarStderr(const QString& detail)
{
    if (!detail.isEmpty())
        meldDetail(detail);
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
    std::atomic<int> apart{0};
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
    void zegApart(int rijen);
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

void KlasZender::Staat::zegApart(int rijen)
{
    apart += rijen;
    melder(rijen == 1
               ? QStringLiteral("1 beschadigde rij van deze computer wordt door de klasdatabase geweigerd en "
                                "blijft hier apart staan")
               : QStringLiteral("%1 beschadigde rijen van deze computer worden door de klasdatabase geweigerd en "
                                "blijven hier apart staan")
                     .arg(rijen));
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
    KlasPartij partij;
    QString technisch;
    if (!partij.lees(opslag->db(), instelling.batch, instelling.sessieGrens, &technisch))
        return faal(Uitkomst::Mislukt, QStringLiteral("de antwoorden voor de klasdatabase zijn niet te lezen"),
                    technisch);
    if (partij.aantal() == 0) {
        if (partij.apart() == 0)
            return Uitkomst::Niets;
        // Nothing of this batch can go: set aside at once, so that the rows behind it come next.
        if (!partij.merk(opslag->db(), &technisch))
            return faal(Uitkomst::Mislukt,
                        QStringLiteral("wat de klasdatabase niet aanneemt, is op deze computer niet apart gezet"),
                        technisch);
        zegApart(partij.apart());
        return Uitkomst::Verzonden;
    }

    Uitkomst u = Uitkomst::Onbereikbaar;
    if (!verbonden(&u))
        return u;
    // One transaction; a connection that ends before its commit leaves nothing on the server. A batch
    // refused for what a row holds goes again row by row, without the rows refused.
    if (!server.begin() || !partij.voegIn(server)) {
        if (!server.isOpen() || !KlasPartij::misvormd(server.fout().sqlstate) || !server.voer("ROLLBACK") ||
            !server.begin() || !partij.voegInPerRij(server))
            return serverFout();
    }
    if (onderbreking && !onderbreking(Fase::Ingevoegd)) {
        server.sluit();
        return Uitkomst::Afgebroken;
    }
    if (!server.voer("COMMIT"))
        return serverFout();
    verzonden += partij.aantal();
    if (rijen)
        *rijen = partij.aantal();
    if (instelling.bevestiging)
        instelling.bevestiging(partij.tijden(), QDateTime::currentMSecsSinceEpoch());
    if (onderbreking && !onderbreking(Fase::Vastgelegd)) {
        server.sluit();
        return Uitkomst::Afgebroken;
    }
    // Marked only now, and by key: a crash before this line sends the batch again, which the server
    // ignores, and a row wiped meanwhile takes no other row's mark with it.
    if (partij.merk(opslag->db(), &technisch)) {
        if (partij.apart() > 0)
            zegApart(partij.apart());
        return Uitkomst::Verzonden;
    }
    return faal(Uitkomst::Mislukt, QStringLiteral("wat de klasdatabase kreeg, is op deze computer niet aangestreept"),
                technisch);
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
            // A connection without work is one of the few a school's server has: it goes after a
            // while, and the next row opens one again.
            if (server.isOpen() &&
                !wakker.wait_for(lock, std::chrono::milliseconds(instelling.rustMs), [this] { return stop || werk; })) {
                lock.unlock();
                server.sluit();
                lock.lock();
            }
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

int KlasZender::apartGezet() const
{
    return s_->apart.load();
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
    auto klaar = [this, &lock](int ms) {
        return s_->klaar.wait_for(lock, std::chrono::milliseconds(ms), [this] { return s_->gedaan; });
    };
    // A batch under way usually still gets through; one that waits on the server is broken off, at
    // once, through the poll() it waits in.
    bool gedaan = klaar(stopMs / 2);
    if (!gedaan) {
        const quint64 een = 1;
        (void)!::write(s_->stopFd, &een, sizeof een);
        gedaan = klaar(stopMs / 2);
    }
    if (gedaan) {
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

qint64 KlasZender::sessieGrens(QSqlDatabase opslag)
{
    QSqlQuery q(opslag);
    if (q.exec(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM sessie")) && q.next())
        return q.value(0).toLongLong();
    return 0;
}
