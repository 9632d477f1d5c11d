#include "KlasZender.h"

#include "KlasSchema.h"
#include "Opslag.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace {
struct Tabel {
    const char* naam;
    const char* kolommen;
    const char* voorwaarde; // which waiting rows may go
};
// A session still open on this computer waits for its end; one left open by an earlier run goes as it is.
const Tabel tabellen[] = {
    {"antwoord", "tijd, speler, cijfers, kolom, plaats, onthouden_in, onthouden_uit, gegeven, juist, goed, ms, eerste",
     ""},
    {"som", "tijd, speler, cijfers, punten, fouten, ms", ""},
    {"sessie", "begin, einde, speler, cijfers", " AND (einde IS NOT NULL OR rowid <= %1)"},
};

struct Partij {
    std::vector<qint64> rij;                    // local row numbers
    std::vector<std::vector<QVariant>> waarden; // id, computer, the columns
};

QString rijLijst(const std::vector<qint64>& rij)
{
    QStringList s;
    s.reserve(qsizetype(rij.size()));
    for (qint64 r : rij)
        s << QString::number(r);
    return s.join(QLatin1Char(','));
}
// One batch into the server, in one transaction.
KlasZender::Uitkomst legVast(QSqlDatabase db, const Partij* partij, const KlasZender::Onderbreking& onderbreking,
                             QString* fout)
{
    auto misluktMet = [&db, fout](const QSqlError& e) {
        *fout = e.text().simplified();
        if (db.isOpen()) // a connection the server dropped has nothing to roll back
            db.rollback();
        return KlasZender::Uitkomst::Mislukt;
    };
    if (!db.transaction())
        return misluktMet(db.lastError());
    for (size_t t = 0; t < std::size(tabellen); ++t) {
        if (partij[t].rij.empty())
            continue;
        const int n = int(partij[t].waarden.front().size());
        QStringList plaatsen;
        for (int i = 0; i < n; ++i)
            plaatsen << QStringLiteral("?");
        QSqlQuery in(db);
        in.prepare(QStringLiteral("INSERT INTO %1 (id, computer, %2) VALUES (%3) ON CONFLICT DO NOTHING")
                       .arg(QLatin1String(tabellen[t].naam), QLatin1String(tabellen[t].kolommen),
                            plaatsen.join(QLatin1Char(','))));
        for (const std::vector<QVariant>& w : partij[t].waarden) {
            for (const QVariant& v : w)
                in.addBindValue(v);
            if (!in.exec())
                return misluktMet(in.lastError());
        }
    }
    if (onderbreking && !onderbreking(KlasZender::Fase::Ingevoegd))
        return KlasZender::Uitkomst::Afgebroken;
    if (!db.commit())
        return misluktMet(db.lastError());
    return KlasZender::Uitkomst::Verzonden;
}
} // namespace

KlasZender::KlasZender(const QString& pad, Instelling instelling, Melder melder)
    : pad_(pad), instelling_(std::move(instelling)), melder_(std::move(melder))
{
    static std::atomic<int> teller{0};
    const int n = ++teller;
    server_ = QStringLiteral("klas-%1").arg(n);
}

KlasZender::~KlasZender()
{
    stop();
    verbreek();
    opslag_.reset();
}

int KlasZender::pauzeMs(int mislukt)
{
    if (mislukt <= 0)
        return 0;
    return mislukt >= 6 ? 30000 : 1000 << (mislukt - 1);
}

bool KlasZender::verbonden()
{
    if (QSqlDatabase::contains(server_) && QSqlDatabase::database(server_, false).isOpen() && schemaGoed_)
        return true;
    verbreek();
    if (!KlasSchema::verbind(server_, instelling_.verbinding, &fout_, instelling_.wachtS)) {
        verbreek();
        return false;
    }
    const KlasSchema::Uitkomst u = KlasSchema::zorgVoor(QSqlDatabase::database(server_, false));
    fout_ = u.melding;
    schemaGoed_ = u.staat == KlasSchema::Staat::Ok;
    nieuwer_ = u.staat == KlasSchema::Staat::Nieuwer;
    if (!schemaGoed_)
        verbreek();
    return schemaGoed_;
}

void KlasZender::verbreek()
{
    schemaGoed_ = false;
    KlasSchema::sluit(server_);
}

KlasZender::Uitkomst KlasZender::stuur(int* rijen)
{
    if (rijen)
        *rijen = 0;
    // Opened by the thread that sends: a connection belongs to the thread that opened it.
    if (!opslag_ || !opslag_->isOpen()) {
        opslag_ = std::make_unique<Opslag>(pad_);
        if (opslag_->open(Opslag::Modus::Verzenden) != Opslag::Staat::Ok) {
            fout_ = opslag_->melding();
            opslag_.reset();
            return Uitkomst::Mislukt;
        }
    }
    Opslag& opslag = *opslag_;
    Partij partij[std::size(tabellen)];
    int totaal = 0;
    for (size_t t = 0; t < std::size(tabellen); ++t) {
        QSqlQuery q(opslag.db());
        q.setForwardOnly(true);
        QString voorwaarde = QString::fromLatin1(tabellen[t].voorwaarde);
        if (!voorwaarde.isEmpty())
            voorwaarde = voorwaarde.arg(instelling_.sessieGrens);
        const QString sql = QStringLiteral("SELECT rowid, id, computer, %1 FROM %2 WHERE verzonden = 0%3"
                                           " ORDER BY rowid LIMIT %4")
                                .arg(QLatin1String(tabellen[t].kolommen), QLatin1String(tabellen[t].naam), voorwaarde)
                                .arg(instelling_.batch);
        if (!q.exec(sql)) {
            fout_ = q.lastError().text();
            return Uitkomst::Mislukt;
        }
        const int velden = q.record().count();
        while (q.next()) {
            partij[t].rij.push_back(q.value(0).toLongLong());
            std::vector<QVariant> w;
            w.reserve(size_t(velden - 1));
            for (int i = 1; i < velden; ++i)
                w.push_back(q.value(i));
            partij[t].waarden.push_back(std::move(w));
            ++totaal;
        }
    }
    if (totaal == 0)
        return Uitkomst::Niets;

    if (!verbonden())
        return nieuwer_ ? Uitkomst::Nieuwer : Uitkomst::Onbereikbaar;
    const Uitkomst u = legVast(QSqlDatabase::database(server_, false), partij, onderbreking_, &fout_);
    if (u != Uitkomst::Verzonden) {
        // An ended connection makes the server roll back whatever it did not commit.
        verbreek();
        return u;
    }
    verzonden_ += totaal;
    if (rijen)
        *rijen = totaal;
    if (instelling_.bevestiging) {
        const qint64 nu = QDateTime::currentMSecsSinceEpoch();
        std::vector<qint64> tijden;
        tijden.reserve(partij[0].waarden.size());
        for (const std::vector<QVariant>& w : partij[0].waarden)
            tijden.push_back(w.at(2).toLongLong()); // after the key and the computer
        instelling_.bevestiging(tijden, nu);
    }
    if (onderbreking_ && !onderbreking_(Fase::Vastgelegd)) {
        verbreek();
        return Uitkomst::Afgebroken;
    }

    // Marked only now: a crash before this line sends the batch again, which the server ignores.
    QSqlDatabase lokaal = opslag.db();
    QSqlQuery q(lokaal);
    bool goed = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (size_t t = 0; goed && t < std::size(tabellen); ++t)
        if (!partij[t].rij.empty())
            goed = q.exec(QStringLiteral("UPDATE %1 SET verzonden = 1 WHERE rowid IN (%2)")
                              .arg(QLatin1String(tabellen[t].naam), rijLijst(partij[t].rij)));
    if (goed && q.exec(QStringLiteral("COMMIT")))
        return Uitkomst::Verzonden;
    fout_ = q.lastError().text();
    QSqlQuery(lokaal).exec(QStringLiteral("ROLLBACK"));
    return Uitkomst::Mislukt;
}

void KlasZender::start()
{
    if (!draad_.joinable())
        draad_ = std::thread([this] { draai(); });
}

void KlasZender::wek()
{
    {
        std::lock_guard lock(m_);
        werk_ = true;
    }
    wakker_.notify_one();
}

void KlasZender::stop()
{
    if (!draad_.joinable())
        return;
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    wakker_.notify_one();
    draad_.join();
}

void KlasZender::draai()
{
    int mislukt = 0;
    std::unique_lock lock(m_);
    while (!stop_) {
        werk_ = false;
        lock.unlock();
        const Uitkomst u = stuur();
        lock.lock();
        if (u == Uitkomst::Verzonden) {
            if (mislukt > 0)
                melder_(QStringLiteral("de klasdatabase is weer bereikbaar"));
            mislukt = 0;
            continue;
        }
        if (u == Uitkomst::Niets) {
            mislukt = 0;
            wakker_.wait(lock, [this] { return stop_ || werk_; });
            continue;
        }
        if (u == Uitkomst::Nieuwer) {
            melder_(fout_);
            wakker_.wait(lock, [this] { return stop_; });
            break;
        }
        // One line per run of failures, not one per try.
        if (mislukt++ == 0)
            melder_(QStringLiteral("de klasdatabase is niet bereikbaar (%1); de antwoorden wachten op deze computer")
                        .arg(fout_));
        wakker_.wait_for(lock, std::chrono::milliseconds(pauzeMs(mislukt)), [this] { return stop_; });
    }
    lock.unlock();
    verbreek();
    opslag_.reset();
}
