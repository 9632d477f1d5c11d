#pragma once

#include "KlasSchema.h"
#include "KlasZender.h"
#include "OpslagKit.h"
#include "PgServer.h"
#include "Schrijver.h"
#include "Vastlegging.h"

#include <QTemporaryDir>
#include <QTest>

// What the class-record tests share: a server of their own, a folder for the computers' stores,
// and the counts on both sides.
class KlasKit {
protected:
    PgServer server_;
    QTemporaryDir map_;

    // Empty when the server runs; else why not. Without the server programs the tests are skipped,
    // except in CI, where that is a failure.
    QString startServer()
    {
        QString fout;
        if (!map_.isValid())
            return QStringLiteral("no temporary folder");
        if (server_.start(&fout))
            return {};
        if (server_.ontbreekt() && !qEnvironmentVariableIsSet("CI"))
            return {};
        return fout;
    }

    // `n` answers and a solved sum of `speler`, recorded on computer `computer` into a new store.
    QString neemOp(const QString& computer, const QString& speler, int n)
    {
        const QString pad = map_.filePath(computer + QStringLiteral("/voortgang.sqlite"));
        Schrijver s(
            pad, [](const QString& regel) { QFAIL(qPrintable(regel)); }, Schrijver::Haken{}, computer);
        for (int i = 0; i < n; ++i)
            s.antwoord(OpslagKit::antwoord(speler, 1000 + i, 1 + i % 4, i % 3 != 0, i % 2 == 0));
        s.som(OpgelosteSom{2000, speler, 4, 5, 1, 9000});
        return pad;
    }
    KlasZender::Instelling instelling(int batch = 3) const
    {
        KlasZender::Instelling i;
        i.verbinding = server_.verbinding();
        i.batch = batch;
        i.wachtS = 2;
        return i;
    }
    // Answers and sums of `computer` on the server.
    QString telServer(const QString& computer, const QString& verbinding = {})
    {
        return server_.waarde(QStringLiteral("SELECT (SELECT COUNT(*) FROM antwoord WHERE computer = '%1') + "
                                             "(SELECT COUNT(*) FROM som WHERE computer = '%1')")
                                  .arg(computer),
                              verbinding);
    }
    // Answers and sums in the store that wait to be sent.
    static QString wacht(const QString& pad)
    {
        return OpslagKit::lees(pad, QStringLiteral("SELECT (SELECT COUNT(*) FROM antwoord WHERE verzonden = 0) +"
                                                   " (SELECT COUNT(*) FROM som WHERE verzonden = 0)"))
            .join(QLatin1Char(' '));
    }
    // Batches until nothing waits or one fails; the last outcome.
    static KlasZender::Uitkomst stuurAlles(KlasZender& z)
    {
        KlasZender::Uitkomst u;
        while ((u = z.stuur()) == KlasZender::Uitkomst::Verzonden) {
        }
        return u;
    }
    // A class database of its own on the server, with the schema made.
    QString nieuweKlas(const QString& naam)
    {
        server_.waarde(QStringLiteral("CREATE DATABASE ") + naam);
        const QString klas =
            server_.verbinding().replace(QStringLiteral("dbname=klas"), QStringLiteral("dbname=") + naam);
        const KlasSchema::Uitkomst u = KlasSchema::maak(klas);
        if (u.staat != KlasSchema::Staat::Ok)
            qWarning("%s (%s)", qPrintable(u.melding), qPrintable(u.detail));
        return klas;
    }
};

#define KLASKIT_START()                                                                                                \
    do {                                                                                                               \
        const QString fout = startServer();                                                                            \
        if (!fout.isEmpty())                                                                                           \
            QFAIL(qPrintable(fout));                                                                                   \
        if (server_.ontbreekt())                                                                                       \
            QSKIP("the PostgreSQL server programs are not installed");                                                 \
        QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")), "Qt's PostgreSQL driver is missing");       \
    } while (false)
