/*
 * Takes answers, sums and sessions from the program and writes them to the record on a thread of
 * its own, so that callers do not wait for the disk. The public methods put a Taak in rij_ and
 * wake draai, which takes the whole queue at once and hands it to schrijf as one transaction. The
 * mutex m_ guards rij_, stop_ and bezig_; weg_ says that the record could not be opened, after
 * which tasks are dropped. When a class database is set, a KlasZender is started beside it and
 * woken after each batch written.
 */
#include "Schrijver.h"

#include "Computer.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <iostream>

namespace {
void naarStderr(const QString& regel)
{
    std::cerr << "rekenuil: " << regel.toLocal8Bit().constData() << std::endl;
}

// Joins the lambdas into one object, so that std::visit picks the branch by the type in the Taak.
// A type added to Taak without a branch of its own does not compile.
template <class... T> struct Overload : T... {
    using T::operator()...;
};
template <class... T> Overload(T...) -> Overload<T...>;
} // namespace

// The thread starts last, when the computer's key is filled in, since draai uses it for every row.
// The melder is called from that thread, not from the caller's.
Schrijver::Schrijver(const QString& pad, Melder melder, Klas klas)
    : pad_(pad), melder_(melder ? std::move(melder) : naarStderr), klas_(std::move(klas))
{
    if (klas_.computer.isEmpty())
        klas_.computer = Computer::sleutel();
    draad_ = std::thread([this] { draai(); });
}

// Tasks still waiting are handled before the thread ends. The sender goes only after the join,
// because draai may wake it until then.
Schrijver::~Schrijver()
{
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    wakker_.notify_one();
    draad_.join();
    zender_.reset();
}

// A task that slips past this check while opening fails is dropped in draai instead.
void Schrijver::zet(Taak taak)
{
    if (weg_.load())
        return;
    {
        std::lock_guard lock(m_);
        rij_.push_back(std::move(taak));
    }
    wakker_.notify_one();
}

void Schrijver::antwoord(const Antwoord& a)
{
    zet(a);
}

void Schrijver::som(const OpgelosteSom& s)
{
    zet(s);
}

// The number is given out at once, before there is a row; schrijf links it to the row later
// through sessieRij_.
int Schrijver::sessieBegin(qint64 tijd, const QString& speler, int cijfers)
{
    const int id = ++volgendeSessie_;
    zet(SessieBegin{id, tijd, speler, cijfers});
    return id;
}

void Schrijver::sessieEinde(int sessie, qint64 tijd)
{
    zet(SessieEinde{sessie, tijd});
}

void Schrijver::wachtTotGeschreven()
{
    std::unique_lock lock(m_);
    // An empty queue is not enough: draai empties it before it starts writing, and bezig_ covers
    // that time. A failed batch ends the wait as well.
    klaar_.wait(lock, [this] { return rij_.empty() && !bezig_; });
}

void Schrijver::draai()
{
    // Opened on this thread, because a Qt database connection may only be used by the thread that
    // made it.
    Opslag opslag(pad_);
    const Opslag::Staat staat = opslag.open(Opslag::Modus::Schrijven);
    if (staat != Opslag::Staat::Ok) {
        weg_.store(true);
        melder_(QStringLiteral("de voortgang wordt niet bijgehouden: ") + opslag.melding());
    } else if (!opslag.melding().isEmpty()) {
        melder_(opslag.melding());
    }
    if (staat == Opslag::Staat::Ok && !klas_.zender.verbinding.isEmpty()) {
        // No session of this run is recorded yet: an open one up to here was left by an earlier run.
        QSqlQuery q(opslag.db());
        // An empty table gives 0. This must run before the loop below writes its first session, or
        // that one would fall under the limit too.
        if (q.exec(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM sessie")) && q.next())
            klas_.zender.sessieGrens = q.value(0).toLongLong();
        zender_ = std::make_unique<KlasZender>(pad_, klas_.zender, melder_);
        zender_->start();
    }
    bool faalde = false;
    std::unique_lock lock(m_);
    for (;;) {
        wakker_.wait(lock, [this] { return stop_ || !rij_.empty(); });
        // Stopping waits for an empty queue, so what was put in before the destructor is still
        // handled.
        if (rij_.empty() && stop_)
            break;
        // Everything waiting goes in one transaction.
        std::deque<Taak> taken;
        taken.swap(rij_);
        bezig_ = true;
        // Writing happens without the lock, so that zet can go on adding tasks during a slow
        // transaction.
        lock.unlock();
        if (!weg_.load()) {
            const bool gelukt = schrijf(opslag, taken);
            // One line per run of failures, not one per answer.
            if (!gelukt && !faalde)
                melder_(QStringLiteral("de voortgang kon niet bewaard worden: ") + laatsteFout_);
            faalde = !gelukt;
            // Only after the commit: other connections cannot see the new rows before it.
            if (gelukt && zender_)
                zender_->wek();
        }
        lock.lock();
        bezig_ = false;
        klaar_.notify_all();
    }
    bezig_ = false;
    klaar_.notify_all();
}

bool Schrijver::schrijf(Opslag& opslag, const std::deque<Taak>& taken)
{
    QSqlDatabase db = opslag.db();
    QSqlQuery q(db);
    // IMMEDIATE takes the write lock at the start, so that waiting for another writer happens here
    // and not halfway through the batch.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        laatsteFout_ = q.lastError().text();
        return false;
    }
    QSqlQuery antwoord(db), som(db), begin(db), einde(db);
    antwoord.prepare(QStringLiteral(
        "INSERT INTO antwoord (tijd, speler, cijfers, kolom, plaats, onthouden_in, onthouden_uit, gegeven, juist,"
        " goed, ms, eerste, id, computer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    som.prepare(QStringLiteral(
        "INSERT INTO som (tijd, speler, cijfers, punten, fouten, ms, id, computer) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    begin.prepare(QStringLiteral("INSERT INTO sessie (begin, speler, cijfers, id, computer) VALUES (?, ?, ?, ?, ?)"));
    // The key is made as the row is recorded; the class database keeps each key once.
    auto sleutel = [this](QSqlQuery& q) {
        q.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
        q.addBindValue(klas_.computer);
    };
    einde.prepare(QStringLiteral("UPDATE sessie SET einde = ? WHERE rowid = ?"));
    bool goed = true;
    for (const Taak& taak : taken) {
        // After the first failure no further task is carried out, as the whole batch will be
        // rolled back.
        goed =
            goed &&
            std::visit(Overload{
                           [&](const Antwoord& a) {
                               // The order follows the column list of the INSERT. Booleans go in
                               // as 0 or 1, which the overview sums and compares.
                               for (const QVariant& v :
                                    {QVariant(a.tijd), QVariant(a.speler), QVariant(a.cijfers), QVariant(a.kolom),
                                     QVariant(a.boven ? QStringLiteral("boven") : QStringLiteral("onder")),
                                     QVariant(int(a.onthoudenIn)), QVariant(int(a.onthoudenUit)), QVariant(a.gegeven),
                                     QVariant(a.juist), QVariant(int(a.goed)), QVariant(a.ms), QVariant(int(a.eerste))})
                                   antwoord.addBindValue(v);
                               sleutel(antwoord);
                               return antwoord.exec();
                           },
                           [&](const OpgelosteSom& s) {
                               for (const QVariant& v : {QVariant(s.tijd), QVariant(s.speler), QVariant(s.cijfers),
                                                         QVariant(s.punten), QVariant(s.fouten), QVariant(s.ms)})
                                   som.addBindValue(v);
                               sleutel(som);
                               return som.exec();
                           },
                           [&](const SessieBegin& s) {
                               begin.addBindValue(s.tijd);
                               begin.addBindValue(s.speler);
                               begin.addBindValue(s.cijfers);
                               sleutel(begin);
                               if (!begin.exec())
                                   return false;
                               // The rowid of the new row, by which the end of the session finds
                               // it again.
                               sessieRij_.insert(s.id, begin.lastInsertId().toLongLong());
                               return true;
                           },
                           [&](const SessieEinde& s) {
                               // An end whose beginning has no known row is passed over as a
                               // success, so that it does not cost the rest of the batch.
                               if (!sessieRij_.contains(s.id))
                                   return true;
                               einde.addBindValue(s.tijd);
                               einde.addBindValue(sessieRij_.take(s.id));
                               return einde.exec();
                           },
                       },
                       taak);
    }
    // A COMMIT that fails goes on to the ROLLBACK as well; with a transaction still open the next
    // BEGIN would fail.
    if (goed && q.exec(QStringLiteral("COMMIT")))
        return true;
    laatsteFout_ = db.lastError().text();
    q.exec(QStringLiteral("ROLLBACK"));
    return false;
}
