/*
 * Tests the limited keeping of a learning record, first in a local SQLite file through Schrijver
 * and Vastlegging, then in class databases through Klasopdrachten. The class cases share one path:
 * make a database with nieuweKlas, fill it with zetOpServer, run the command against string
 * streams, then compare its status, its output and what telKlas still finds. zetOpServer puts rows
 * a day to either side of the limit, so a limit worked out a moment later still parts them the
 * same way. The local case has one writer fill a file and a second one clean it up.
 */
#include "Bewaartermijn.h"
#include "KlasBeheer.h"
#include "KlasKit.h"
#include "Klasopdrachten.h"

#include <QMutex>

#include <sstream>

// Kept no longer than the school needs, and a child removed from the class database without SQL:
// rows on both sides of the limit, here and on the test's own server, and a name spelt another way.
class TstBewaren : public QObject, public KlasKit {
    Q_OBJECT
private Q_SLOTS:
    void grens();
    void lokaal_data();
    void lokaal();
    void klasOpruimen();
    void klasWis_data();
    void klasWis();
    void klasWisVraagtEerst_data();
    void klasWisVraagtEerst();

private:
    int klassen_ = 0; // a class database of its own per case
    // In milliseconds, 86,400,000. The type must stay 64 bits wide: 40 * dag in lokaal is
    // 3,456,000,000, more than a 32-bit int holds.
    static constexpr qint64 dag = 24LL * 3600 * 1000;
    // Answers, a sum and a session of `speler`, a day before and a day after `grens`, on the server.
    void zetOpServer(const QString& klas, const QString& speler, qint64 grens)
    {
        // Each pass adds three answers, one sum and one session, so a child starts with what
        // telKlas gives as "6 2 2" and keeps "3 1 1" once the old half is gone.
        for (const qint64 t : {grens - dag, grens + dag}) {
            // One placeholder fills two neighbouring columns: the quoted name, a comma and the
            // time land in speler and tijd, or in speler and begin for a session.
            const QString w = QStringLiteral("'%1', %2").arg(speler).arg(t);
            QCOMPARE(server_.waarde(QStringLiteral("INSERT INTO antwoord (id, computer, speler, tijd, cijfers, kolom, "
                                                   "plaats, onthouden_in, onthouden_uit, gegeven, juist, goed, ms) "
                                                   "SELECT gen_random_uuid(), 'pc', %1, 4, k, 'boven', 0, 0, 6, 6, "
                                                   "1, 900 FROM generate_series(1, 3) k")
                                        .arg(w),
                                    klas),
                     QString());
            QCOMPARE(server_.waarde(QStringLiteral("INSERT INTO som (id, computer, speler, tijd, cijfers, punten, "
                                                   "fouten, ms) VALUES (gen_random_uuid(), 'pc', %1, 4, 5, 0, 9000)")
                                        .arg(w),
                                    klas),
                     QString());
            // %2 is the end, one minute after the start, so the whole session lies on the same
            // side of the limit.
            QCOMPARE(server_.waarde(QStringLiteral("INSERT INTO sessie (id, computer, speler, begin, einde, cijfers) "
                                                   "VALUES (gen_random_uuid(), 'pc', %1, %2, 4)")
                                        .arg(w)
                                        .arg(t + 60000),
                                    klas),
                     QString());
        }
    }
    QString telKlas(const QString& klas, const QString& speler)
    {
        return server_.waarde(QStringLiteral("SELECT (SELECT COUNT(*) FROM antwoord WHERE speler = '%1') || ' ' || "
                                             "(SELECT COUNT(*) FROM som WHERE speler = '%1') || ' ' || "
                                             "(SELECT COUNT(*) FROM sessie WHERE speler = '%1')")
                                  .arg(speler),
                              klas);
    }
};

// Months as the calendar counts them, not as 30 days.
void TstBewaren::grens()
{
    // The last day of March shows the clamp: one month back there is no 31 February, so the limit
    // is the 28th, where 30 days back would be 1 March. Twelve months back keeps the 31st, where
    // 360 days would give 5 April 2025.
    const QDateTime nu(QDate(2026, 3, 31), QTime(12, 0), Qt::UTC);
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(Bewaartermijn::grens(1, nu), Qt::UTC).date(), QDate(2026, 2, 28));
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(Bewaartermijn::grens(12, nu), Qt::UTC).date(), QDate(2025, 3, 31));
}

void TstBewaren::lokaal_data()
{
    QTest::addColumn<int>("maanden");
    QTest::addColumn<QString>("over"); // answers, sums, sessions left
    QTest::addColumn<QString>("regel");
    QTest::newRow("twaalf maanden") << 12 << "2 1 1"
                                    << "ouder dan 12 maanden, verwijderd uit deze computer: 2 antwoorden, 1 sommen en "
                                       "1 sessies";
    // Zero months means no limit: the 4 answers, 2 sums and 2 sessions stay and no line is
    // reported, not even one with zeros.
    QTest::newRow("zonder instelling") << 0 << "4 2 2"
                                       << "";
}

// At the start, on the writer's thread, before the first new row: old rows go, the rest stays, and
// one line says how many went.
void TstBewaren::lokaal()
{
    QFETCH(int, maanden);
    QVERIFY(map_.isValid());
    // The number of months in the path gives each data row a fresh file inside the shared map_.
    const QString pad = map_.filePath(QStringLiteral("lokaal-%1/voortgang.sqlite").arg(maanden));
    // Twelve months also for the row without a setting, so both start from the same rows and only
    // zetBewaren differs.
    const qint64 grens = Bewaartermijn::grens(12);
    {
        Schrijver s(pad);
        // Two of the four answers fall before the limit, hence 2 gone and 2 left.
        for (const qint64 t : {grens - 40 * dag, grens - dag, grens + dag, grens + 2 * dag})
            s.antwoord(OpslagKit::antwoord(QStringLiteral("ANNA"), t));
        s.som(OpgelosteSom{grens - dag, QStringLiteral("ANNA"), 4, 5, 0, 9000});
        s.som(OpgelosteSom{grens + dag, QStringLiteral("ANNA"), 4, 5, 0, 9000});
        // A session goes by its end: this one ends a day minus a minute before the limit and is
        // removed.
        s.sessieEinde(s.sessieBegin(grens - dag, QStringLiteral("ANNA"), 4), grens - dag + 60000);
        // Begun before the limit, ended after it: still in use then.
        s.sessieEinde(s.sessieBegin(grens - 60000, QStringLiteral("ANNA"), 4), grens + 60000);
    }
    QMutex m;
    QStringList regels;
    {
        // The line may arrive on the writer's thread, hence the lock; regels is read without it
        // below, when v is gone.
        Vastlegging v(pad, [&](const QString& r) {
            QMutexLocker lock(&m);
            regels << r;
        });
        v.zetBewaren(maanden);
        v.antwoord(OpslagKit::antwoord(QStringLiteral("BOB"), QDateTime::currentMSecsSinceEpoch()));
        v.schrijver().wachtTotGeschreven();
    }
    // BOB's fresh answer would spoil the count of answers, so that one is limited to ANNA; the
    // sums and sessions are hers alone.
    const QString over = OpslagKit::lees(pad, QStringLiteral("SELECT (SELECT COUNT(*) FROM antwoord WHERE speler = "
                                                             "'ANNA') || ' ' || (SELECT COUNT(*) FROM som) || ' ' || "
                                                             "(SELECT COUNT(*) FROM sessie)"))
                             .join(QLatin1Char(' '));
    QTEST(over, "over");
    QFETCH(QString, regel);
    QCOMPARE(regels, regel.isEmpty() ? QStringList() : QStringList{regel});
    // The new answer was written after the old ones went.
    QCOMPARE(OpslagKit::lees(pad, QStringLiteral("SELECT COUNT(*) FROM antwoord WHERE speler = 'BOB'")),
             QStringList{QStringLiteral("1")});
}

// rekenuil --klas-opruimen: the same limit on the class database.
void TstBewaren::klasOpruimen()
{
    KLASKIT_START();
    const QString klas = nieuweKlas(QStringLiteral("opruimen"));
    const qint64 grens = Bewaartermijn::grens(6);
    zetOpServer(klas, QStringLiteral("ANNA"), grens);
    zetOpServer(klas, QStringLiteral("BOB"), grens);
    std::ostringstream out;
    QCOMPARE(Klasopdrachten::opruimen(klas, 6, out), 0);
    // Three old answers, one sum and one session of each of two children: 6, 2 and 2.
    QCOMPARE(QString::fromStdString(out.str()),
             QStringLiteral("Ouder dan 6 maanden, verwijderd uit de klasdatabase: 6 antwoorden, 2 sommen en 2 "
                            "sessies.\n"));
    QCOMPARE(telKlas(klas, QStringLiteral("ANNA")), QStringLiteral("3 1 1"));
    QCOMPARE(telKlas(klas, QStringLiteral("BOB")), QStringLiteral("3 1 1"));
    // Without the setting nothing goes.
    std::ostringstream niets;
    // Zero months is refused with status 1, and the unchanged count shows that it is not taken as
    // a limit of today.
    QCOMPARE(Klasopdrachten::opruimen(klas, 0, niets), 1);
    QCOMPARE(telKlas(klas, QStringLiteral("ANNA")), QStringLiteral("3 1 1"));
}

void TstBewaren::klasWis_data()
{
    // Both spellings are stored with 6 answers, 2 sums and 2 sessions each, so either way of
    // typing the name reports 12, 4 and 4 and lists both. Zoef matches nobody: status 1 and
    // nothing on the output stream.
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("gezegd");
    QTest::newRow("zonder accent, klein") << "zoe" << 0
                                          << "Verwijderd uit de klasdatabase: 12 antwoorden, 4 sommen en 4 sessies van "
                                             "ZOE, ZOË.\n";
    QTest::newRow("met spaties en accent") << QString::fromUtf8("  Zoë ") << 0
                                           << "Verwijderd uit de klasdatabase: 12 antwoorden, 4 sommen en 4 sessies "
                                              "van ZOE, ZOË.\n";
    QTest::newRow("niemand") << "Zoef" << 1 << "";
}

// rekenuil --klas-wis NAAM --ja: every spelling of the child goes, other children stay.
void TstBewaren::klasWis()
{
    QFETCH(QString, getypt);
    QFETCH(int, status);
    KLASKIT_START();
    const QString klas = nieuweKlas(QStringLiteral("wis%1").arg(++klassen_));
    const qint64 grens = Bewaartermijn::grens(6);
    // ZOË and ZOE count as one child, while ZOEY shows that the whole name must match and not just
    // its beginning. fromUtf8 is needed because the names are plain char arrays in which Ë takes
    // two bytes.
    for (const char* speler : {"ZOË", "ZOE", "ANNA", "ZOEY"})
        zetOpServer(klas, QString::fromUtf8(speler), grens);
    std::ostringstream out;
    // Left empty: with --ja, the true in the call below, no answer may be needed.
    std::istringstream in;
    QCOMPARE(Klasopdrachten::wis(klas, getypt.toStdString(), true, false, in, out), status);
    QTEST(QString::fromStdString(out.str()), "gezegd");
    // When nobody matches, the rows of all four names must still be there.
    const bool weg = status == 0;
    QCOMPARE(telKlas(klas, QString::fromUtf8("ZOË")), weg ? QStringLiteral("0 0 0") : QStringLiteral("6 2 2"));
    QCOMPARE(telKlas(klas, QStringLiteral("ZOE")), weg ? QStringLiteral("0 0 0") : QStringLiteral("6 2 2"));
    QCOMPARE(telKlas(klas, QStringLiteral("ANNA")), QStringLiteral("6 2 2"));
    QCOMPARE(telKlas(klas, QStringLiteral("ZOEY")), QStringLiteral("6 2 2"));
}

void TstBewaren::klasWisVraagtEerst_data()
{
    // Status 1 is a question answered with something other than ja; 2 is no terminal to ask on,
    // where the ja waiting in the input does not count.
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QString>("antwoord");
    QTest::addColumn<int>("status");
    QTest::newRow("ja") << true << "ja\n" << 0;
    QTest::newRow("nee") << true << "nee\n" << 1;
    QTest::newRow("alleen Enter") << true << "\n" << 1;
    QTest::newRow("geen terminal") << false << "ja\n" << 2;
}

// Without --ja it asks on the terminal, and nothing goes unless the answer is "ja".
void TstBewaren::klasWisVraagtEerst()
{
    QFETCH(bool, terminal);
    QFETCH(QString, antwoord);
    QFETCH(int, status);
    KLASKIT_START();
    const QString klas = nieuweKlas(QStringLiteral("vraag%1").arg(++klassen_));
    zetOpServer(klas, QStringLiteral("ANNA"), Bewaartermijn::grens(6));
    std::ostringstream out;
    std::istringstream in(antwoord.toStdString());
    // The name is typed in small letters, yet the question must name the child as stored, ANNA.
    QCOMPARE(Klasopdrachten::wis(klas, "anna", false, terminal, in, out), status);
    QCOMPARE(telKlas(klas, QStringLiteral("ANNA")), status == 0 ? QStringLiteral("0 0 0") : QStringLiteral("6 2 2"));
    if (terminal)
        QVERIFY2(QString::fromStdString(out.str()).startsWith(QStringLiteral("Alles van ANNA uit de klasdatabase")),
                 out.str().c_str());
}

QTEST_GUILESS_MAIN(TstBewaren)
#include "tst_bewaren.moc"
