#include "KlasKit.h"
#include "Opslag.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <atomic>
#include <mutex>
#include <thread>

#include <libpq-fe.h>
#include <sys/socket.h>

using OpslagKit::antwoord;

// The sender against a server that misbehaves: frozen, locked, refusing; and a store wiped under a
// batch. No answer is lost, none is marked sent that the server does not have, and ending the game
// never waits long for the server.
class TstKlasStoring : public QObject, KlasKit {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void uri_data();
    void uri();
    void gewistTijdensPartij();
    void bevrorenServer_data();
    void bevrorenServer();
    void vergrendeld();
    void qtVerbindingAfgebroken();
    void geweigerd();

private:
    // The generous bound on ending the sender (it aims at under a second): a behaviour, not a speed.
    static constexpr qint64 stopGrensMs = 3000;
};

void TstKlasStoring::initTestCase()
{
    KLASKIT_START();
}

void TstKlasStoring::uri_data()
{
    QTest::addColumn<QString>("verbinding"); // %1: the server's folder
    QTest::addColumn<bool>("gecodeerd");     // percent-encoded, as in the URI's host part
    QTest::addColumn<QString>("computer");
    QTest::newRow("postgresql://") << "postgresql://rekenuil@%1/klas" << true << "uri-postgresql";
    QTest::newRow("postgres://, the host as a parameter")
        << "postgres:///klas?host=%1&user=rekenuil" << false << "uri-postgres";
}

void TstKlasStoring::uri()
{
    QFETCH(QString, verbinding);
    QFETCH(bool, gecodeerd);
    QFETCH(QString, computer);
    verbinding =
        verbinding.arg(gecodeerd ? QString::fromLatin1(QUrl::toPercentEncoding(server_.map())) : server_.map());
    // The tables made from a URI (rekenuil --klas-init), then rows sent through it.
    const KlasSchema::Uitkomst u = KlasSchema::maak(verbinding);
    QVERIFY2(u.staat == KlasSchema::Staat::Ok, qPrintable(u.melding + QLatin1Char(' ') + u.detail));
    const QString pad = neemOp(computer, QStringLiteral("SAM"), 4);
    KlasZender::Instelling i = instelling();
    i.verbinding = verbinding;
    KlasZender z(pad, i, {});
    QCOMPARE(stuurAlles(z), KlasZender::Uitkomst::Niets);
    QCOMPARE(telServer(computer), QStringLiteral("5"));
    // And the view's connection, through Qt's driver.
    QString fout;
    QVERIFY2(KlasSchema::verbind(QStringLiteral("uri"), verbinding, &fout), qPrintable(fout));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("uri"), false));
    QVERIFY(q.exec(QStringLiteral("SELECT current_setting('lock_timeout'), current_setting('statement_timeout')")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(), QStringLiteral("5s 15s"));
    q = QSqlQuery();
    KlasSchema::sluit(QStringLiteral("uri"));
}

void TstKlasStoring::gewistTijdensPartij()
{
    // The child is wiped while its batch is on the way, and new answers come: they get the same row
    // numbers (no AUTOINCREMENT), and must still wait after the old batch is marked.
    const QString computer = QStringLiteral("gewist");
    const QString pad = neemOp(computer, QStringLiteral("ROOS"), 3);
    KlasZender z(pad, instelling(10), {});
    z.zetOnderbreking([&](KlasZender::Fase f) {
        if (f != KlasZender::Fase::Vastgelegd)
            return true;
        {
            Opslag o(pad);
            if (o.open(Opslag::Modus::Schrijven) != Opslag::Staat::Ok)
                return false;
            QSqlQuery q(o.db());
            q.exec(QStringLiteral("DELETE FROM antwoord"));
            q.exec(QStringLiteral("DELETE FROM som"));
        }
        Schrijver s(pad, {}, Schrijver::Haken{}, computer);
        for (int i = 0; i < 3; ++i)
            s.antwoord(antwoord(QStringLiteral("JOEP"), 8000 + i));
        return true;
    });
    QCOMPARE(z.stuur(), KlasZender::Uitkomst::Verzonden);
    QCOMPARE(OpslagKit::lees(pad, QStringLiteral("SELECT MIN(rowid) || '-' || MAX(rowid) FROM antwoord")),
             QStringList{QStringLiteral("1-3")});
    QCOMPARE(wacht(pad), QStringLiteral("3"));
    z.zetOnderbreking({});
    QCOMPARE(stuurAlles(z), KlasZender::Uitkomst::Niets);
    QCOMPARE(telServer(computer), QStringLiteral("7"));
    QCOMPARE(server_.waarde(QStringLiteral("SELECT COUNT(*) FROM antwoord WHERE speler = 'JOEP'")),
             QStringLiteral("3"));
}

void TstKlasStoring::bevrorenServer_data()
{
    QTest::addColumn<bool>("bijVerbinden"); // frozen before the sender connects, else during a batch
    QTest::newRow("frozen before connecting, the game ends") << true;
    QTest::newRow("frozen during a batch, the sender stops") << false;
}

void TstKlasStoring::bevrorenServer()
{
    QFETCH(bool, bijVerbinden);
    const QString computer = bijVerbinden ? QStringLiteral("bevroren-a") : QStringLiteral("bevroren-b");
    const QString pad = neemOp(computer, QStringLiteral("LOTTE"), 5);
    KlasZender::Instelling i = instelling(50);
    i.wachtS = 60; // only breaking the wait off ends it in time
    QElapsedTimer klok;
    if (bijVerbinden) {
        QVERIFY(server_.pauzeer());
        {
            Vastlegging s(pad, {}, i, computer);
            s.antwoord(antwoord(QStringLiteral("LOTTE"), 9000));
            // The sender's connection waits in the frozen server's queue.
            QTRY_COMPARE_WITH_TIMEOUT(server_.wachtrij(), 1, 20000);
            klok.start();
        }
    } else {
        KlasZender z(pad, i, {});
        std::atomic<bool> bevroren{false};
        z.zetOnderbreking([&](KlasZender::Fase f) {
            if (f == KlasZender::Fase::Ingevoegd && !bevroren)
                bevroren = server_.pauzeer();
            return true;
        });
        z.start();
        QTRY_VERIFY_WITH_TIMEOUT(bevroren.load(), 20000);
        klok.start();
        z.stop();
    }
    const qint64 ms = klok.elapsed();
    QVERIFY(server_.hervat());
    qInfo("stopped in %lld ms", ms);
    QVERIFY2(ms < stopGrensMs, qPrintable(QStringLiteral("stopping took %1 ms").arg(ms)));
    // Ended, not left behind inside libpq.
    QCOMPARE(KlasZender::achtergelaten(), 0);
    // Nothing was marked sent that the server may not have: the next start sends it all, once.
    QCOMPARE(wacht(pad), bijVerbinden ? QStringLiteral("7") : QStringLiteral("6"));
    KlasZender opnieuw(pad, instelling(50), {});
    QCOMPARE(stuurAlles(opnieuw), KlasZender::Uitkomst::Niets);
    QCOMPARE(telServer(computer), bijVerbinden ? QStringLiteral("7") : QStringLiteral("6"));
}

void TstKlasStoring::vergrendeld()
{
    // Another session holds the table locked: the batch gives up at the lock timeout, and waits.
    const QString klas = nieuweKlas(QStringLiteral("vergrendeld"));
    const QString pad = neemOp(QStringLiteral("vergrendeld"), QStringLiteral("DEWI"), 3);
    KlasZender::Instelling i = instelling();
    i.verbinding = klas;
    {
        QSqlDatabase slot = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("slot"));
        slot.setConnectOptions(klas);
        QVERIFY(slot.open());
        QVERIFY(slot.transaction());
        QSqlQuery q(slot);
        QVERIFY(q.exec(QStringLiteral("LOCK TABLE antwoord IN ACCESS EXCLUSIVE MODE")));
        KlasZender z(pad, i, {});
        QCOMPARE(z.stuur(), KlasZender::Uitkomst::Bezet);
        QVERIFY(z.melding().contains(QStringLiteral("bezet")));
        QCOMPARE(wacht(pad), QStringLiteral("4"));
        QVERIFY(slot.rollback());
        // The same sender, the same connection, goes on once the lock is gone.
        QCOMPARE(stuurAlles(z), KlasZender::Uitkomst::Niets);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("slot"));
    QCOMPARE(wacht(pad), QStringLiteral("0"));
    QCOMPARE(telServer(QStringLiteral("vergrendeld"), klas), QStringLiteral("4"));
}

namespace {
// The socket of an open Qt connection, read on the thread that owns it.
int socketVan(const QSqlDatabase& db)
{
    const QVariant v = db.isOpen() ? db.driver()->handle() : QVariant();
    // The driver's name for the type is the struct's or the typedef's, as Qt's version has it.
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        return -1;
    return PQsocket(*static_cast<PGconn* const*>(v.constData()));
}
} // namespace

void TstKlasStoring::qtVerbindingAfgebroken()
{
    // The view's kind of connection, on a thread of its own, in a statement that would take a minute:
    // broken off from another thread, it returns at once.
    std::atomic<int> socket{-2};
    std::atomic<bool> gelukt{true};
    std::jthread draad([&] { // joined also when a check fails
        {
            QString fout;
            if (!KlasSchema::verbind(QStringLiteral("traag"), server_.verbinding(), &fout)) {
                socket = -1;
                return;
            }
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("traag"), false);
            socket = socketVan(db);
            QSqlQuery q(db);
            // Longer than the statement timeout: it is what breaking off ends, not the server.
            gelukt = q.exec(QStringLiteral("SELECT pg_sleep(0.5) FROM generate_series(1, 120)"));
        }
        KlasSchema::sluit(QStringLiteral("traag"));
    });
    QTRY_VERIFY_WITH_TIMEOUT(socket != -2, 20000);
    QVERIFY(socket >= 0);
    QTRY_COMPARE_WITH_TIMEOUT(
        server_.waarde(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE query LIKE '%pg_sleep(0.5)%'"
                                      " AND state = 'active' AND pid <> pg_backend_pid()")),
        QStringLiteral("1"), 20000);
    QElapsedTimer klok;
    klok.start();
    // Shut down, not closed: the owner's call returns with an error at once and closes as usual.
    ::shutdown(socket, SHUT_RDWR);
    draad.join();
    QVERIFY2(klok.elapsed() < stopGrensMs, qPrintable(QString::number(klok.elapsed())));
    QVERIFY(!gelukt);
}

void TstKlasStoring::geweigerd()
{
    // A trigger on the server refuses every sum: the game plays on, the rows wait and go once the
    // server takes them again; the line says the server refused, not that it was away.
    const QString klas = nieuweKlas(QStringLiteral("weigert"));
    QCOMPARE(server_.waarde(QStringLiteral("CREATE FUNCTION nee() RETURNS trigger LANGUAGE plpgsql AS "
                                           "$$BEGIN RAISE EXCEPTION 'geen sommen vandaag'; END$$"),
                            klas),
             QString());
    QCOMPARE(server_.waarde(
                 QStringLiteral("CREATE TRIGGER nee BEFORE INSERT ON som FOR EACH ROW EXECUTE FUNCTION nee()"), klas),
             QString());
    const QString pad = map_.filePath(QStringLiteral("weigert/voortgang.sqlite"));
    KlasZender::Instelling i = instelling(50);
    i.verbinding = klas;
    QStringList regels;
    std::mutex m;
    {
        Vastlegging s(
            pad,
            [&](const QString& regel) {
                std::lock_guard lock(m);
                regels << regel;
            },
            i, QStringLiteral("weigert"));
        for (int k = 0; k < 4; ++k)
            s.antwoord(antwoord(QStringLiteral("IVO"), 3000 + k));
        s.som(OpgelosteSom{3100, QStringLiteral("IVO"), 4, 5, 0, 8000});
        auto gemeld = [&] {
            std::lock_guard lock(m);
            return regels;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!gemeld().isEmpty(), 20000);
        QCOMPARE(gemeld(),
                 QStringList{QStringLiteral("de klasdatabase weigert de antwoorden; ze wachten op deze computer")});
        // Recorded all the same, and the game goes on recording.
        s.antwoord(antwoord(QStringLiteral("IVO"), 3200));
        s.schrijver().wachtTotGeschreven();
        QCOMPARE(wacht(pad), QStringLiteral("6"));
        QCOMPARE(telServer(QStringLiteral("weigert"), klas), QStringLiteral("0"));
        QCOMPARE(server_.waarde(QStringLiteral("DROP TRIGGER nee ON som"), klas), QString());
        // Tried again after the pause, without a new answer to wake it.
        QTRY_COMPARE_WITH_TIMEOUT(telServer(QStringLiteral("weigert"), klas), QStringLiteral("6"), 30000);
    }
    QCOMPARE(wacht(pad), QStringLiteral("0"));
    QCOMPARE(regels.last(), QStringLiteral("de klasdatabase neemt de antwoorden weer aan"));
}

QTEST_MAIN(TstKlasStoring)
#include "tst_klasstoring.moc"
