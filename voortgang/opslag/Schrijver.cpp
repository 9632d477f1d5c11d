#include "Schrijver.h"

#include "Computer.h"
#include "Melding.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {
int antwoorden(const std::deque<Partij::Taak>& taken)
{
    return int(std::count_if(taken.begin(), taken.end(),
                             [](const Partij::Taak& t) { return std::holds_alternative<Antwoord>(t); }));
}
} // namespace

Schrijver::Schrijver(const QString& pad, Melder melder, Haken haken, QString computer)
    : pad_(pad), melder_(melder ? std::move(melder) : meldFout), haken_(std::move(haken)),
      computer_(std::move(computer))
{
    if (computer_.isEmpty())
        computer_ = Computer::sleutel();
    draad_ = std::thread([this] { draai(); });
}

Schrijver::~Schrijver()
{
    {
        std::lock_guard lock(m_);
        stop_ = true;
        gestopt_ = Klok::now();
    }
    wakker_.notify_one();
    draad_.join();
}

int Schrijver::pauzeMs(int mislukt)
{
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
        if (int(rij_.size()) + wachtend_ >= maxWachtend) {
            vol_ = true;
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
    if (staat == Opslag::Staat::Bezet) {
        reden_ = Opslag::bezet();
        detail_ = opslag.detail();
        return;
    }
    if (staat != Opslag::Staat::Ok) {
        weg_.store(true);
        meld(QStringLiteral("de voortgang wordt niet bijgehouden: ") + opslag.melding(), opslag.detail());
        return;
    }
    if (!opslag.melding().isEmpty())
        melder_(opslag.melding());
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
    QSqlQuery(opslag.db()).exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(ms));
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

void Schrijver::draai()
{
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
        const bool nu = stoppen || nu_ || !wachtte || Klok::now() >= volgende;
        nu_ = false;
        std::move(rij_.begin(), rij_.end(), std::back_inserter(wacht));
        rij_.clear();
        if (weg_.load())
            wacht.clear();
        wachtend_ = int(wacht.size());
        if (vol_ && !volGemeld) {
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
    const int kwijt = antwoorden(wacht) + verloren_;
    lock.unlock();
    if (wacht.empty() && kwijt == 0)
        return;
    const QString reden = wacht.empty() ? QStringLiteral("er wachtten er te veel") : reden_;
    meld(kwijt > 0 ? QStringLiteral("%1 antwoorden konden niet bewaard worden, want %2").arg(kwijt).arg(reden)
                   : QStringLiteral("wat nog wachtte, kon niet bewaard worden, want %1").arg(reden),
         wacht.empty() ? QString() : detail_);
}
