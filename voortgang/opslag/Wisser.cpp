#include "Wisser.h"

#include "Melding.h"

#include "OpslagSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>


namespace {
Wisser::Uitkomst mislukt(const QString& melding, const QString& detail)
{
    if (!detail.isEmpty()) {
        meldFout(melding);
        meldDetail(detail);
    }
    return {false, melding};
}
} // namespace

Wisser::Uitkomst Wisser::wis(const QString& pad, const QString& speler, int wachtMs)
{
    Opslag opslag(pad);
    opslag.zetWachtMs(wachtMs);
    const Opslag::Staat staat = opslag.open(Opslag::Modus::Wissen);
    if (staat == Opslag::Staat::Geen)
        return {true, {}};
    if (staat != Opslag::Staat::Ok)
        return mislukt(opslag.melding(), opslag.detail());
    QSqlDatabase db = opslag.db();
    QSqlQuery q(db);
    // The pages that held the child's rows are overwritten, not only let go.
    q.exec(QStringLiteral("PRAGMA secure_delete=ON"));
    const QString niet = QStringLiteral("%1 is niet gewist, want %2");
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return mislukt(niet.arg(speler, Opslag::reden(q.lastError())), q.lastError().text());
    bool goed = true;
    for (const QString& tabel : OpslagSchema::tabellenMetSpeler(db)) {
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE speler = ?").arg(tabel));
        q.addBindValue(speler);
        goed = goed && q.exec();
    }
    if (!goed || !q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError fout = q.lastError();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return mislukt(niet.arg(speler, Opslag::reden(fout)), fout.text());
    }
    // Nor do they stay behind in the journal: it is copied into the file and emptied, which another
    // program that is reading an older state of the file holds up.
    if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !q.next() || q.value(0).toInt() != 0)
        return mislukt(
            QStringLiteral("%1 is gewist, maar een ander programma leest de voortgang, dus staat er nog iets "
                           "van %1 in het logboek ernaast; probeer het straks nog eens")
                .arg(speler),
            q.lastError().text());
    return {true, {}};
}
