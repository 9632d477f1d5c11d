#include "KlasPartij.h"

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
    aantal_ = 0;
    for (size_t t = 0; t < std::size(tabellen); ++t) {
        QSqlQuery q(lokaal);
        q.setForwardOnly(true);
        QString voorwaarde = QString::fromLatin1(tabellen[t].voorwaarde);
        if (!voorwaarde.isEmpty())
            voorwaarde = voorwaarde.arg(sessieGrens);
        const QString sql =
            QStringLiteral("SELECT id, computer, %1 FROM %2 WHERE verzonden = 0%3 ORDER BY rowid LIMIT %4")
                .arg(QLatin1String(tabellen[t].kolommen), QLatin1String(tabellen[t].naam), voorwaarde)
                .arg(std::clamp(rijen, 1, maxRijen));
        if (!q.exec(sql)) {
            *fout = q.lastError().text();
            return false;
        }
        const int velden = q.record().count();
        while (q.next()) {
            tabellen_[t].id.push_back(q.value(0));
            for (int i = 0; i < velden; ++i)
                tabellen_[t].waarden.push_back(q.value(i));
            ++aantal_;
        }
    }
    return true;
}

bool KlasPartij::voegIn(PgVerbinding& server) const
{
    for (size_t t = 0; t < tabellen_.size(); ++t)
        if (!tabellen_[t].id.empty() &&
            !server.voer(invoeging(tabellen[t], tabellen_[t].id.size()), tabellen_[t].waarden))
            return false;
    return true;
}

bool KlasPartij::merk(QSqlDatabase lokaal, QString* fout) const
{
    QSqlQuery q(lokaal);
    bool goed = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    QSqlError e = q.lastError();
    for (size_t t = 0; goed && t < tabellen_.size(); ++t) {
        if (tabellen_[t].id.empty())
            continue;
        QStringList plaatsen;
        for (size_t i = 0; i < tabellen_[t].id.size(); ++i)
            plaatsen << QStringLiteral("?");
        QSqlQuery merk(lokaal);
        goed = merk.prepare(QStringLiteral("UPDATE %1 SET verzonden = 1 WHERE verzonden = 0 AND id IN (%2)")
                                .arg(QLatin1String(tabellen[t].naam), plaatsen.join(QLatin1Char(','))));
        for (const QVariant& id : tabellen_[t].id)
            merk.addBindValue(id);
        goed = goed && merk.exec();
        e = merk.lastError();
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
