/*
 * Carries records from the calling threads to the store through a queue and one writer thread. zet
 * puts a record in rij_ and wakes draai, which moves the queue into a deque of its own and offers
 * that whole deque to probeer, outside the lock. After a failure the deque is kept, and grows,
 * until the pause is over, probeerNu is called or the program stops. While the loop runs, m_
 * guards the queue, the flags and the counts; weg_ is atomic, so it can be tested without the
 * lock. What is left at the end goes into the waiting file, which draai reads at its next start.
 */
#include "Schrijver.h"

#include "Computer.h"
#include "Melding.h"

#include <QFile>

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <vector>

Schrijver::Schrijver(const QString& pad, Melder melder, Haken haken, QString computer)
    : pad_(pad), melder_(melder ? std::move(melder) : meldFout), haken_(std::move(haken)),
      computer_(std::move(computer))
{
    if (computer_.isEmpty())
        computer_ = Computer::sleutel();
    // Started last, when every member that draai uses has its value.
    draad_ = std::thread([this] { draai(); });
}

Schrijver::~Schrijver()
{
    {
        std::lock_guard lock(m_);
        stop_ = true;
        // Taken before the join, so the time an attempt already under way still needs is counted
        // against eindMs.
        gestopt_ = Klok::now();
    }
    wakker_.notify_one();
    draad_.join();
}

int Schrijver::pauzeMs(int mislukt)
{
    // Doubles from 250 and is capped: 1 failure gives 250 ms, then 500, 1000, 2000, and from the
    // fifth on 3000 (4000 cut down). `mislukt` must be at least 1, or the shift would be negative.
    return std::min(250 << std::min(mislukt - 1, 4), 3000);
}

void Schrijver::meld(const QString& regel, const QString& detail)
{
    melder_(regel);
    if (!detail.isEmpty())
        meldDetail(detail);
}

void Schrijver::zet(Partij::Taak taak)
{
    if (weg_.load())
        return;
    {
        std::lock_guard lock(m_);
        // Both halves count: what is still in the queue and what the writer has already taken over
        // but not written. During an attempt wachtend_ keeps its value, so the limit holds then
        // too.
        if (int(rij_.size()) + wachtend_ >= maxWachtend) {
            vol_ = true;
            // Only answers are counted as lost, since the closing message speaks of answers; a sum
            // or session refused here still sets vol_.
            verloren_ += std::holds_alternative<Antwoord>(taak);
            return;
        }
        rij_.push_back(std::move(taak));
    }
    wakker_.notify_one();
}

void Schrijver::neemOp(Stuk stuk)
{
    zet(std::move(stuk));
}

void Schrijver::wachtTotGeschreven()
{
    std::unique_lock lock(m_);
    // bezig_ covers the time in which the writer has emptied rij_ but works without the lock. nu_
    // is in the condition so that a wait right after probeerNu lasts until that attempt is over.
    klaar_.wait(lock, [this] { return rij_.empty() && !bezig_ && !nu_; });
}

bool Schrijver::wachtTotBewaard(int ms)
{
    std::unique_lock lock(m_);
    return klaar_.wait_for(lock, std::chrono::milliseconds(ms),
                           [this] { return rij_.empty() && !bezig_ && !nu_ && wachtend_ == 0; });
}

int Schrijver::wachtend()
{
    std::lock_guard lock(m_);
    return wachtend_;
}

void Schrijver::probeerNu()
{
    {
        std::lock_guard lock(m_);
        nu_ = true;
    }
    wakker_.notify_one();
}

void Schrijver::begin(Opslag& opslag)
{
    const Opslag::Staat staat = opslag.open(Opslag::Modus::Schrijven);
    // Busy is temporary: the store stays closed, the reason is kept for the message, and the next
    // probeer opens it again.
    if (staat == Opslag::Staat::Bezet) {
        reden_ = Opslag::bezet();
        detail_ = opslag.detail();
        return;
    }
    if (staat != Opslag::Staat::Ok) {
        // Any other failure is final for this run: from here on zet drops what it gets and draai
        // empties what waits.
        weg_.store(true);
        meld(QStringLiteral("de voortgang wordt niet bijgehouden: ") + opslag.melding(), opslag.detail());
        return;
    }
    if (!opslag.melding().isEmpty())
        melder_(opslag.melding());
    // The result is not needed here: if this fails, bestand_ keeps its contents and probeer tries
    // again before it writes anything new.
    neemIn(opslag);
    if (haken_.geopend)
        haken_.geopend(opslag.db());
}

bool Schrijver::probeer(Opslag& opslag, const std::deque<Partij::Taak>& taken, int ms)
{
    if (!opslag.isOpen()) {
        opslag.zetWachtMs(ms);
        begin(opslag);
        if (!opslag.isOpen())
            return false;
    }
    // Set for every attempt, because the connection stays open while the last attempt may have
    // less time than the ones before.
    QSqlQuery(opslag.db()).exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(ms));
    // The file's records are older than those in `taken`, so they go in first; as long as they
    // cannot be written, nothing newer is.
    if (!neemIn(opslag))
        return false;
    QSqlError fout;
    if (Partij::schrijf(opslag.db(), taken, computer_, sessieRij_, fout)) {
        if (haken_.geschreven)
            haken_.geschreven();
        return true;
    }
    reden_ = Opslag::reden(fout);
    detail_ = fout.text();
    return false;
}

bool Schrijver::neemIn(Opslag& opslag)
{
    if (bestand_.leeg())
        return true;
    QSqlError fout;
    // Taken in whole, in one transaction; a file a crash left behind after that is only removed.
    if (!Wachtbestand::alIngenomen(opslag.db(), bestand_) &&
        !Partij::schrijf(opslag.db(), bestand_.taken, computer_, sessieRij_, fout, bestand_.sleutels)) {
        reden_ = Opslag::reden(fout);
        detail_ = fout.text();
        return false;
    }
    // Removed only after the commit. If the program dies in between, the next run finds the keys
    // in the store and does not write the rows twice.
    QFile::remove(Wachtbestand::pad(pad_));
    const int n = Wachtbestand::antwoorden(bestand_.taken);
    bestand_ = {};
    if (n > 0)
        melder_(QStringLiteral("%1 %2 van de vorige keer %3 alsnog bewaard")
                    .arg(n)
                    .arg(n == 1 ? QStringLiteral("antwoord") : QStringLiteral("antwoorden"))
                    .arg(n == 1 ? QStringLiteral("is") : QStringLiteral("zijn")));
    return true;
}

int Schrijver::bewaarVoorLater(const std::deque<Partij::Taak>& wacht)
{
    // The file as it is now: a second copy of the game may have added to it, or taken it in, since.
    const Wachtbestand::Inhoud nu = Wachtbestand::lees(pad_);
    if (nu.beschadigd)
        return -1;
    std::deque<Partij::Taak> alles = nu.taken;
    // The file's tasks stay in front, because nu.sleutels belongs to them by position; the added
    // ones get their keys in Wachtbestand::schrijf.
    alles.insert(alles.end(), wacht.begin(), wacht.end());
    // This run's sessions have numbers above zero; the file's own are its business.
    QHash<int, qint64> rijen = nu.rijen;
    // Numbers below zero in sessieRij_ come from the file as it was at the start. The file just
    // read has been numbered afresh from -1, so taking them along could tie an ending to the wrong
    // row.
    for (auto r = sessieRij_.cbegin(); r != sessieRij_.cend(); ++r)
        if (r.key() > 0)
            rijen.insert(r.key(), r.value());
    if (!Wachtbestand::schrijf(pad_, alles, nu.sleutels, rijen))
        return -1;
    return Wachtbestand::antwoorden(alles);
}

void Schrijver::draai()
{
    bestand_ = Wachtbestand::lees(pad_);
    if (bestand_.beschadigd) {
        // Put aside, never removed: this run may need the name for what waits at its own end.
        const QString wacht = Wachtbestand::pad(pad_), apart = wacht + QStringLiteral(".onleesbaar");
        // Stays true when an earlier file already lies aside or the rename fails. The unreadable
        // file then still has the name, and the end of this function writes nothing over it.
        bestand_.beschadigd = QFile::exists(apart) || !QFile::rename(wacht, apart);
        meld(wacht + (bestand_.beschadigd ? QStringLiteral(" kan niet gelezen worden en blijft liggen")
                                          : QStringLiteral(" kan niet gelezen worden en is opzij gezet als ") + apart));
    }
    // Lets endings from the file find the rows of sessions that an earlier run had already stored.
    for (auto r = bestand_.rijen.cbegin(); r != bestand_.rijen.cend(); ++r)
        sessieRij_.insert(r.key(), r.value());
    Opslag opslag(pad_);
    opslag.zetWachtMs(wachtMs);
    begin(opslag);
    std::deque<Partij::Taak> wacht; // tried and not written yet, in order
    int mislukt = 0;
    bool volGemeld = false;
    Klok::time_point volgende = Klok::now();
    std::unique_lock lock(m_);
    for (;;) {
        const bool wachtte = !wacht.empty();
        const auto verder = [this] { return stop_ || nu_ || !rij_.empty(); };
        if (wachtte)
            wakker_.wait_until(lock, volgende, verder);
        else
            wakker_.wait(lock, verder);
        const bool stoppen = stop_;
        // A new record also ends the wait, but during a pause it only joins the others. Without a
        // backlog it is tried at once.
        const bool nu = stoppen || nu_ || !wachtte || Klok::now() >= volgende;
        nu_ = false;
        std::move(rij_.begin(), rij_.end(), std::back_inserter(wacht));
        rij_.clear();
        if (weg_.load())
            wacht.clear();
        wachtend_ = int(wacht.size());
        if (vol_ && !volGemeld) {
            // bezig_ keeps waiting threads from concluding that all is done while the lock is
            // released. The lock is released because melder_ is foreign code: if it called
            // wachtend(), it would block on m_ forever.
            volGemeld = bezig_ = true;
            lock.unlock();
            melder_(QStringLiteral("er wachten %1 gegevens op de voortgang; wat nu volgt, wordt niet meer bewaard")
                        .arg(maxWachtend));
            lock.lock();
            bezig_ = false;
        }
        if (wacht.empty() || !nu) {
            klaar_.notify_all();
            if (stoppen)
                break;
            continue;
        }
        // At the end the last attempt has what is left of its time since the game stopped.
        const int ms =
            stoppen
                ? int(std::clamp<qint64>(
                      eindMs - std::chrono::duration_cast<std::chrono::milliseconds>(Klok::now() - gestopt_).count(),
                      50, eindMs))
                : wachtMs;
        bezig_ = true;
        lock.unlock();
        const bool gelukt = probeer(opslag, wacht, ms);
        // One line per run of failures, not one per attempt.
        if (!gelukt && mislukt == 0 && !weg_.load() && !stoppen)
            meld(QStringLiteral("de voortgang kan nu niet bewaard worden, want %1; de antwoorden wachten en worden "
                                "later bewaard")
                     .arg(reden_),
                 detail_);
        if (gelukt && mislukt > 0)
            melder_(QStringLiteral("de wachtende antwoorden zijn alsnog bewaard"));
        mislukt = gelukt ? 0 : mislukt + 1;
        lock.lock();
        // On failure `wacht` is left whole: the transaction wrote none of it, so the next attempt
        // offers the same tasks in the same order, with newer ones behind.
        if (gelukt || weg_.load()) {
            wacht.clear();
            vol_ = volGemeld = false;
        }
        volgende = Klok::now() + std::chrono::milliseconds(pauzeMs(std::max(mislukt, 1)));
        wachtend_ = int(wacht.size());
        bezig_ = false;
        klaar_.notify_all();
        if (stoppen)
            break;
    }
    lock.unlock();
    // What waits now is kept for the next run, unless the store cannot be used at all.
    const int bewaard = wacht.empty() || weg_.load() || bestand_.beschadigd ? -1 : bewaarVoorLater(wacht);
    if (bewaard >= 0) {
        melder_(QStringLiteral("%1 %2 op de voortgang in %3; de volgende start bewaart ze")
                    .arg(bewaard)
                    .arg(bewaard == 1 ? QStringLiteral("antwoord wacht") : QStringLiteral("antwoorden wachten"))
                    .arg(Wachtbestand::pad(pad_)));
        // These are kept now, so the count of lost answers below is left with only those refused
        // by zet.
        wacht.clear();
    }
    const int kwijt = Wachtbestand::antwoorden(wacht) + verloren_;
    if (wacht.empty() && kwijt == 0)
        return;
    const QString reden = wacht.empty() ? QStringLiteral("er wachtten er te veel") : reden_;
    meld(kwijt > 0 ? QStringLiteral("%1 antwoorden konden niet bewaard worden, want %2").arg(kwijt).arg(reden)
                   : QStringLiteral("wat nog wachtte, kon niet bewaard worden, want %1").arg(reden),
         wacht.empty() ? QString() : detail_);
}
