/*
 * Deletes answers, sums and sessions older than a cutoff in one transaction and words the outcome
 * in Dutch. ruimOp fills an Uitkomst, which regel turns into a line. Its counts hold only when
 * gelukt is true: after a rollback they may include rows that are still there.
 */
#include "Bewaartermijn.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

qint64 Bewaartermijn::grens(int maanden, const QDateTime& nu)
{
    // Calendar months, cut to the month's length: one month before 31 March is the last day of
    // February.
    return nu.addMonths(-maanden).toMSecsSinceEpoch();
}

Bewaartermijn::Uitkomst Bewaartermijn::ruimOp(QSqlDatabase db, qint64 grensMs)
{
    Uitkomst u;
    QSqlQuery q(db);
    // Takes the write lock at once, so a held store fails here, before any delete.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        u.detail = q.lastError().text();
        return u;
    }
    // A session still open counts from its start.
    const std::pair<const char*, qint64*> tabellen[] = {
        {"DELETE FROM antwoord WHERE tijd < ?", &u.antwoorden},
        {"DELETE FROM som WHERE tijd < ?", &u.sommen},
        {"DELETE FROM sessie WHERE COALESCE(einde, begin) < ?", &u.sessies}};
    for (const auto& [sql, aantal] : tabellen) {
        q.prepare(QString::fromLatin1(sql));
        q.addBindValue(grensMs);
        if (!q.exec()) {
            u.detail = q.lastError().text();
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return u;
        }
        *aantal = q.numRowsAffected();
    }
    if (!q.exec(QStringLiteral("COMMIT"))) {
        u.detail = q.lastError().text();
        // A failed COMMIT can leave the transaction open.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return u;
    }
    u.gelukt = true;
    return u;
}

QString Bewaartermijn::telling(const Uitkomst& u)
{
    return QStringLiteral("%1 antwoorden, %2 sommen en %3 sessies").arg(u.antwoorden).arg(u.sommen).arg(u.sessies);
}

QString Bewaartermijn::regel(const Uitkomst& u, int maanden, const QString& waar)
{
    if (!u.gelukt)
        return QStringLiteral("wat ouder is dan %1 maanden, is niet verwijderd uit %2").arg(maanden).arg(waar);
    return QStringLiteral("ouder dan %1 maanden, verwijderd uit %2: %3").arg(maanden).arg(waar, telling(u));
}
