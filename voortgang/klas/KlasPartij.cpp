#include "KlasPartij.h"

#include "Geldig.h"
#include "PgVerbinding.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace {
struct Tabel {
    const char* naam;
    const char* kolommen;
    int aantal;             // of those columns
    const char* voorwaarde; // which waiting rows may go
    QString (*bereik)();    // whether a row's values are in range
};
// A session still open on this computer waits for its end; one left open by an earlier run goes as it is.
const Tabel tabellen[] = {
    {"antwoord", "tijd, speler, cijfers, kolom, plaats, onthouden_in, onthouden_uit, gegeven, juist, goed, ms, eerste",
     12, "", Geldig::antwoord},
    {"som", "tijd, speler, cijfers, punten, fouten, ms", 6, "", Geldig::som},
    {"sessie", "begin, einde, speler, cijfers", 4, " AND (einde IS NOT NULL OR rowid <= %1)", Geldig::sessie},
};

// A statement takes at most 65535 parameters: 14 per answer.
constexpr int maxRijen = 4000;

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
} // namespace

bool KlasPartij::lees(QSqlDatabase lokaal, int rijen, qint64 sessieGrens, QString* fout)
{
    tabellen_.assign(std::size(tabellen), {});
    aantal_ = apart_ = 0;
    for (size_t t = 0; t < std::size(tabellen); ++t) {
        QSqlQuery q(lokaal);
        q.setForwardOnly(true);
        QString voorwaarde = QString::fromLatin1(tabellen[t].voorwaarde);
        if (!voorwaarde.isEmpty())
            voorwaarde = voorwaarde.arg(sessieGrens);
        // A row that the class database would refuse is set aside here already: it may well have an
        // older schema that does not check.
        const QString sql = QStringLiteral("SELECT CASE WHEN %1 AND %2 AND computer IS NOT NULL THEN 1 ELSE 0 END,"
                                           " rowid, id, computer, %3 FROM %4 WHERE verzonden = 0%5 ORDER BY rowid"
                                           " LIMIT %6")
                                .arg(tabellen[t].bereik(), Geldig::sleutel(), QLatin1String(tabellen[t].kolommen),
                                     QLatin1String(tabellen[t].naam), voorwaarde)
                                .arg(std::clamp(rijen, 1, maxRijen));
        if (!q.exec(sql)) {
            *fout = q.lastError().text();
            return false;
        }
        const int velden = q.record().count();
        while (q.next()) {
            const Rij rij{q.value(1), q.value(2)};
            if (!q.value(0).toBool()) {
                tabellen_[t].apart.push_back(rij);
                ++apart_;
                continue;
            }
            tabellen_[t].rij.push_back(rij);
            for (int i = 2; i < velden; ++i)
                tabellen_[t].waarden.push_back(q.value(i));
            ++aantal_;
        }
    }
    return true;
}

bool KlasPartij::voegIn(PgVerbinding& server) const
{
    for (size_t t = 0; t < tabellen_.size(); ++t)
        if (!tabellen_[t].rij.empty() &&
            !server.voer(invoeging(tabellen[t], tabellen_[t].rij.size()), tabellen_[t].waarden))
            return false;
    return true;
}

bool KlasPartij::misvormd(const QByteArray& sqlstate)
{
    // 22: a value the column cannot take (a key that is no UUID, a number too large); 23: a rule of
    // the table (a range, a value that must be there). A trigger's own refusal is neither.
    return sqlstate.startsWith("22") || sqlstate.startsWith("23");
}

bool KlasPartij::voegInPerRij(PgVerbinding& server)
{
    for (size_t t = 0; t < tabellen_.size(); ++t) {
        Rijen& r = tabellen_[t];
        const size_t breed = size_t(tabellen[t].aantal + 2);
        const QByteArray sql = invoeging(tabellen[t], 1);
        std::vector<Rij> blijft;
        std::vector<QVariant> waarden;
        for (size_t i = 0; i < r.rij.size(); ++i) {
            const std::vector<QVariant> een(r.waarden.begin() + qsizetype(i * breed),
                                            r.waarden.begin() + qsizetype((i + 1) * breed));
            if (!server.voer("SAVEPOINT rij"))
                return false;
            if (server.voer(sql, een) && server.voer("RELEASE SAVEPOINT rij")) {
                blijft.push_back(r.rij[i]);
                waarden.insert(waarden.end(), een.begin(), een.end());
            } else if (misvormd(server.fout().sqlstate) && server.voer("ROLLBACK TO SAVEPOINT rij") &&
                       server.voer("RELEASE SAVEPOINT rij")) {
                r.apart.push_back(r.rij[i]);
                ++apart_;
                --aantal_;
            } else {
                return false;
            }
        }
        r.rij = std::move(blijft);
        r.waarden = std::move(waarden);
    }
    return true;
}

bool KlasPartij::merk(QSqlDatabase lokaal, QString* fout) const
{
    QSqlQuery q(lokaal);
    bool goed = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    QSqlError e = q.lastError();
    for (size_t t = 0; goed && t < tabellen_.size(); ++t) {
        const QLatin1String tabel(tabellen[t].naam);
        if (!tabellen_[t].rij.empty()) {
            QStringList plaatsen;
            for (size_t i = 0; i < tabellen_[t].rij.size(); ++i)
                plaatsen << QStringLiteral("?");
            QSqlQuery merk(lokaal);
            goed = merk.prepare(QStringLiteral("UPDATE %1 SET verzonden = 1 WHERE verzonden = 0 AND id IN (%2)")
                                    .arg(tabel, plaatsen.join(QLatin1Char(','))));
            for (const Rij& r : tabellen_[t].rij)
                merk.addBindValue(r.id);
            goed = goed && merk.exec();
            e = merk.lastError();
        }
        // By where it lies and what key it had: a row wiped meanwhile leaves no mark on another.
        QSqlQuery opzij(lokaal);
        goed = goed && opzij.prepare(QStringLiteral("UPDATE %1 SET verzonden = %2 WHERE verzonden = 0 AND rowid = ?"
                                                    " AND id IS ?")
                                         .arg(tabel)
                                         .arg(apartGezet));
        for (size_t i = 0; goed && i < tabellen_[t].apart.size(); ++i) {
            opzij.addBindValue(tabellen_[t].apart[i].rowid);
            opzij.addBindValue(tabellen_[t].apart[i].id);
            goed = opzij.exec();
            e = opzij.lastError();
        }
    }
    if (goed && q.exec(QStringLiteral("COMMIT")))
        return true;
    *fout = (goed ? q.lastError() : e).text();
    QSqlQuery(lokaal).exec(QStringLiteral("ROLLBACK"));
    return false;
}

std::vector<qint64> KlasPartij::tijden() const
{
    std::vector<qint64> uit;
    if (tabellen_.empty())
        return uit;
    const std::vector<QVariant>& w = tabellen_.front().waarden;
    const size_t breed = size_t(tabellen[0].aantal + 2);
    for (size_t i = 2; i < w.size(); i += breed) // after the key and the computer
        uit.push_back(w[i].toLongLong());
    return uit;
}
