#include "KlasKit.h"
#include "PgVerbinding.h"

#include <QTest>

// A school's server has few connections: the sender holds one only while it has work, and works
// unchanged through a pooler that gives every transaction another server connection.
class TstKlasRust : public QObject, KlasKit {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dichtNaRust_data();
    void dichtNaRust();
    void doorPgBouncer();

private:
    // The sender's connections to `db` on the server, as the server itself counts them.
    QString verbindingen(const QString& db)
    {
        return server_.waarde(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = '%1' AND "
                                             "application_name = 'rekenuil'")
                                  .arg(db));
    }
};

void TstKlasRust::initTestCase()
{
    KLASKIT_START();
}

void TstKlasRust::dichtNaRust_data()
{
    QTest::addColumn<int>("rustMs");
    QTest::addColumn<QString>("daarna"); // the sender's connections once the rows are in and it rested
    QTest::newRow("korte rust") << 200 << "0";
    QTest::newRow("lange rust") << 600000 << "1";
}

// Rows sent, then the connection closed after the idle time (and only then); the next row opens
// one again.
void TstKlasRust::dichtNaRust()
{
    QFETCH(int, rustMs);
    QFETCH(QString, daarna);
    const QString db = QStringLiteral("rust%1").arg(rustMs);
    KlasZender::Instelling i = instelling(50);
    i.verbinding = nieuweKlas(db);
    i.rustMs = rustMs;
    const QString computer = QStringLiteral("rust-%1").arg(rustMs);
    const QString pad = neemOp(computer, QStringLiteral("ANNA"), 3);
    KlasZender z(pad, i, {});
    z.start();
    QTRY_COMPARE_WITH_TIMEOUT(telServer(computer, i.verbinding), QStringLiteral("4"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(verbindingen(db), daarna, 20000);
    if (daarna == QLatin1String("1"))
        return;
    {
        Schrijver s(pad, {}, {}, computer);
        s.antwoord(OpslagKit::antwoord(QStringLiteral("ANNA"), 5000));
    }
    z.wek();
    QTRY_COMPARE_WITH_TIMEOUT(telServer(computer, i.verbinding), QStringLiteral("5"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(verbindingen(db), QStringLiteral("0"), 20000);
}

// Through PgBouncer in transaction mode: batches go in, the server's limits hold inside each
// transaction, and nothing is left set on the pooled server connections.
void TstKlasRust::doorPgBouncer()
{
    QString fout;
    const QString bouncer = server_.bouncer(&fout);
    if (bouncer.isEmpty() && server_.bouncerOntbreekt() && !qEnvironmentVariableIsSet("CI"))
        QSKIP("PgBouncer is not installed");
    QVERIFY2(!bouncer.isEmpty(), qPrintable(fout));
    nieuweKlas(QStringLiteral("pool"));
    const QString verbinding = QString(bouncer).replace(QStringLiteral("dbname=klas"), QStringLiteral("dbname=pool"));
    const QString computer = QStringLiteral("pool");
    const QString pad = neemOp(computer, QStringLiteral("ROOS"), 20);
    KlasZender::Instelling i = instelling(5);
    i.verbinding = verbinding;
    KlasZender z(pad, i, {});
    QCOMPARE(stuurAlles(z), KlasZender::Uitkomst::Niets);
    QCOMPARE(
        telServer(computer, server_.verbinding().replace(QStringLiteral("dbname=klas"), QStringLiteral("dbname=pool"))),
        QStringLiteral("21"));
    QCOMPARE(wacht(pad), QStringLiteral("0"));
    // Inside a transaction the limits are there; outside it the pooled connection has the server's
    // defaults.
    PgVerbinding v;
    QVERIFY2(v.open(KlasVerbinding::ontleed(verbinding).opties, 5), qPrintable(v.fout().tekst));
    QString w;
    QVERIFY(v.begin());
    QVERIFY(v.voer("SELECT current_setting('statement_timeout') || ' ' || current_setting('lock_timeout')", {}, &w));
    QCOMPARE(w, QStringLiteral("15s 5s"));
    QVERIFY(v.voer("COMMIT"));
    QVERIFY(v.voer("SELECT current_setting('statement_timeout') || ' ' || current_setting('lock_timeout')", {}, &w));
    QCOMPARE(w, QStringLiteral("0 0"));
}

QTEST_GUILESS_MAIN(TstKlasRust)
#include "tst_klasrust.moc"
