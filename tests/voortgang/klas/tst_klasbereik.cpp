#include "KlasKit.h"
#include "KlasPartij.h"
#include "frmVoortgang.h"

#include <QLabel>
#include <QTest>
#include <QUuid>

#include <mutex>

// Rows out of range and the class database: refused at the door by a role that may only add rows,
// skipped and counted by the teacher's readers when they are there all the same (an older schema),
// and set aside by the sender, without holding up the rows behind them.
class TstKlasBereik : public QObject, KlasKit {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void aanDeDeur_data();
    void aanDeDeur();
    void oudSchemaGelezen();
    void uitbusLooptDoor();
    void serverWeigertRij();
};

namespace {
const QString kolommen = QStringLiteral("id, computer, tijd, speler, cijfers, kolom, plaats, onthouden_in, "
                                        "onthouden_uit, gegeven, juist, goed, ms, eerste");
const QString waarden = QStringLiteral("gen_random_uuid(), 'pc', 1713189600000, 'ANNA', 4, 1, 'boven', 0, 0, 6, "
                                       "6, 1, 1200, 1");

// An answer of ANNA with `kolom` set to `waarde`.
QString antwoordMet(const QString& kolom, const QString& waarde)
{
    QStringList k = kolommen.split(QStringLiteral(", "));
    QStringList w = waarden.split(QStringLiteral(", "));
    if (!kolom.isEmpty())
        w[k.indexOf(kolom)] = waarde;
    return QStringLiteral("INSERT INTO antwoord (%1) VALUES (%2)")
        .arg(k.join(QStringLiteral(", ")), w.join(QStringLiteral(", ")));
}

// A row added to a store as `sqlite3` would: its first answer once more, with `kolom` set to `waarde`
// (SQL) and a key of its own unless that is the column.
bool voegToe(const QString& pad, const QString& kolom, const QString& waarde)
{
    const QStringList namen = QStringLiteral("tijd speler cijfers kolom plaats onthouden_in onthouden_uit gegeven juist"
                                             " goed ms eerste id computer")
                                  .split(QLatin1Char(' '));
    QStringList uit;
    for (const QString& k : namen)
        uit << (k == kolom ? waarde
                : k == QLatin1String("id")
                    ? QStringLiteral("'%1'").arg(QUuid::createUuid().toString(QUuid::WithoutBraces))
                    : k);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gereedschap"));
    db.setDatabaseName(pad);
    const bool goed = db.open() && QSqlQuery(db).exec(
                                       QStringLiteral("INSERT INTO antwoord (%1) SELECT %2 FROM antwoord ORDER BY rowid"
                                                      " LIMIT 1")
                                           .arg(namen.join(QStringLiteral(", ")), uit.join(QStringLiteral(", "))));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("gereedschap"));
    return goed;
}

// The lines a sender says, gathered from its thread.
struct Regels {
    std::mutex m;
    QStringList lijst;
    KlasZender::Melder melder()
    {
        return [this](const QString& r) {
            std::lock_guard lock(m);
            lijst << r;
        };
    }
};
} // namespace

void TstKlasBereik::initTestCase()
{
    KLASKIT_START();
}

void TstKlasBereik::aanDeDeur_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("aangenomen");
    QTest::newRow("in bereik") << antwoordMet({}, {}) << true;
    QTest::newRow("vijf cijfers, kolom 5") << antwoordMet(QStringLiteral("kolom"), QStringLiteral("5"))
                                                  .replace(QStringLiteral("'ANNA', 4,"), QStringLiteral("'ANNA', 5,"))
                                           << true;
    for (const auto& [kolom, waarde] :
         std::initializer_list<std::pair<const char*, const char*>>{{"kolom", "50"},
                                                                    {"kolom", "0"},
                                                                    {"kolom", "5"}, // of a sum of four digits
                                                                    {"cijfers", "2"},
                                                                    {"cijfers", "6"},
                                                                    {"gegeven", "10"},
                                                                    {"gegeven", "-1"},
                                                                    {"juist", "12"},
                                                                    {"goed", "2"},
                                                                    {"eerste", "-1"},
                                                                    {"onthouden_in", "2"},
                                                                    {"onthouden_uit", "5"},
                                                                    {"ms", "-1"},
                                                                    {"tijd", "-1"},
                                                                    {"tijd", "9000000000000000000"}})
        QTest::addRow("%s %s", kolom, waarde) << antwoordMet(QLatin1String(kolom), QLatin1String(waarde)) << false;
    QTest::newRow("som, 9 cijfers") << "INSERT INTO som (id, computer, tijd, speler, cijfers, punten, fouten, ms)"
                                       " VALUES (gen_random_uuid(), 'pc', 1000, 'ANNA', 9, 4, 0, 9000)"
                                    << false;
    QTest::newRow("som, fouten negatief") << "INSERT INTO som (id, computer, tijd, speler, cijfers, punten, fouten, ms)"
                                             " VALUES (gen_random_uuid(), 'pc', 1000, 'ANNA', 4, 4, -2, 9000)"
                                          << false;
    QTest::newRow("sessie, einde negatief") << "INSERT INTO sessie (id, computer, begin, einde, speler, cijfers)"
                                               " VALUES (gen_random_uuid(), 'pc', 1000, -5, 'ANNA', 4)"
                                            << false;
}

// A computer's role may only add rows: the class database takes a row in range, and refuses one out of it.
void TstKlasBereik::aanDeDeur()
{
    QFETCH(QString, sql);
    QFETCH(bool, aangenomen);
    static const QString klas = [this] {
        const QString k = nieuweKlas(QStringLiteral("deur"));
        server_.waarde(QStringLiteral("CREATE ROLE pc_deur LOGIN"));
        server_.waarde(QStringLiteral("GRANT INSERT ON antwoord, som, sessie TO pc_deur"), k);
        return k;
    }();
    const QString uit = server_.waarde(sql, klas + QStringLiteral(" user=pc_deur"));
    if (aangenomen)
        QCOMPARE(uit, QString());
    else
        QVERIFY2(uit.startsWith(QStringLiteral("fout: ")) && uit.contains(QStringLiteral("_bereik")), qPrintable(uit));
}

// A class database of an older schema holds rows out of range: the teacher's view skips them and says
// so in one line; --klas-init brings the schema up to date over them.
void TstKlasBereik::oudSchemaGelezen()
{
    const QString klas = nieuweKlas(QStringLiteral("oud"));
    for (const char* tabel : {"antwoord", "som", "sessie"})
        QCOMPARE(
            server_.waarde(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %1_bereik").arg(QLatin1String(tabel)), klas),
            QString());
    QCOMPARE(server_.waarde(QStringLiteral("UPDATE klas_schema SET versie = 1"), klas), QString());
    const qint64 nu = QDateTime::currentMSecsSinceEpoch() - 3600000;
    for (int k = 0; k < 12; ++k)
        QCOMPARE(server_.waarde(antwoordMet(QStringLiteral("tijd"), QString::number(nu + k)), klas), QString());
    // The view once folded these into an index past its list, and fell over before its window showed.
    QCOMPARE(server_.waarde(antwoordMet(QStringLiteral("kolom"), QStringLiteral("50"))
                                .replace(QStringLiteral("1713189600000"), QString::number(nu)),
                            klas),
             QString());
    QCOMPARE(server_.waarde(antwoordMet(QStringLiteral("onthouden_in"), QStringLiteral("7"))
                                .replace(QStringLiteral("1713189600000"), QString::number(nu)),
                            klas),
             QString());

    const QString zin =
        QStringLiteral("2 antwoorden in de klasdatabase konden niet gelezen worden en zijn overgeslagen.");
    for (int ronde = 0; ronde < 2; ++ronde) {
        KlasLezer lezer(klas);
        const Lezer::Lijst l = lezer.kinderen(Tijdvakken::Periode::Alles, QDate::currentDate());
        QVERIFY(l.gelezen);
        QCOMPARE(l.buiten.overgeslagen, 2);
        QCOMPARE(l.buiten.zin(true), zin);
        QCOMPARE(l.kinderen.size(), 1);
        QCOMPARE(l.kinderen.at(0).soort.zonderOnthouden().aantal, 12);
        const Overzicht o = lezer.kind(QStringLiteral("ANNA"), Tijdvakken::Periode::DertigDagen, QDate::currentDate());
        QVERIFY(o.gelezen);
        QCOMPARE(o.antwoorden, 12);
        QCOMPARE(o.buiten.overgeslagen, 2);
        frmVoortgang v(map_.filePath(QStringLiteral("oud/voortgang.sqlite")), QDate::currentDate(), nullptr,
                       KlasInstelling{klas, {}});
        QTRY_VERIFY(v.vanKlas());
        QTRY_COMPARE(v.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(), zin);
        if (ronde == 0) {
            // The owner brings the schema up; the rows already there stay, and are still skipped.
            const KlasSchema::Uitkomst u = KlasSchema::maak(klas);
            QCOMPARE(u.staat, KlasSchema::Staat::Ok);
            QCOMPARE(server_.waarde(QStringLiteral("SELECT versie FROM klas_schema"), klas), QStringLiteral("2"));
            QCOMPARE(server_.waarde(QStringLiteral("SELECT COUNT(*) FROM pg_constraint WHERE conname LIKE '%_bereik'"),
                                    klas),
                     QStringLiteral("3"));
            QVERIFY(server_.waarde(antwoordMet(QStringLiteral("kolom"), QStringLiteral("50")), klas)
                        .startsWith(QStringLiteral("fout: ")));
        }
    }
}

// Rows a tool put in the outbox out of range, or with a key that is no UUID, are set aside on this
// computer and said once; every row behind them reaches the class database, also one of an older schema
// that this computer's role may not bring up to date.
void TstKlasBereik::uitbusLooptDoor()
{
    const QString klas = nieuweKlas(QStringLiteral("uitbus"));
    for (const char* tabel : {"antwoord", "som", "sessie"})
        server_.waarde(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %1_bereik").arg(QLatin1String(tabel)), klas);
    QCOMPARE(server_.waarde(QStringLiteral("UPDATE klas_schema SET versie = 1"), klas), QString());
    server_.waarde(QStringLiteral("CREATE ROLE pc_uitbus LOGIN"));
    QCOMPARE(server_.waarde(QStringLiteral("GRANT INSERT ON antwoord, som, sessie TO pc_uitbus"), klas), QString());

    const QString pad = neemOp(QStringLiteral("uitbus"), QStringLiteral("FENNA"), 7);
    QVERIFY(voegToe(pad, QStringLiteral("kolom"), QStringLiteral("50")));
    QVERIFY(voegToe(pad, QStringLiteral("id"), QStringLiteral("'geen-uuid'")));
    QVERIFY(voegToe(pad, QStringLiteral("cijfers"), QStringLiteral("9")));
    QCOMPARE(neemOp(QStringLiteral("uitbus"), QStringLiteral("FENNA"), 4), pad); // rows behind them

    Regels regels;
    KlasZender::Instelling i = instelling(3);
    i.verbinding = klas + QStringLiteral(" user=pc_uitbus");
    KlasZender z(pad, i, regels.melder());
    QCOMPARE(stuurAlles(z), KlasZender::Uitkomst::Niets);
    QCOMPARE(telServer(QStringLiteral("uitbus"), klas), QStringLiteral("13"));
    QCOMPARE(wacht(pad), QStringLiteral("0"));
    QCOMPARE(z.apartGezet(), 3);
    QCOMPARE(OpslagKit::lees(
                 pad, QStringLiteral("SELECT COUNT(*) FROM antwoord WHERE verzonden = %1").arg(KlasPartij::apartGezet)),
             QStringList{QStringLiteral("3")});
    int gezegd = 0;
    for (const QString& r : std::as_const(regels.lijst)) {
        QVERIFY2(r.contains(QStringLiteral(" van deze computer word")) && r.contains(QStringLiteral("apart staan")),
                 qPrintable(r));
        gezegd += r.section(QLatin1Char(' '), 0, 0).toInt();
    }
    QCOMPARE(gezegd, 3);
    // The class database has the schema it had: only its owner changes it.
    QCOMPARE(server_.waarde(QStringLiteral("SELECT versie FROM klas_schema"), klas), QStringLiteral("1"));
}

// A row the server itself refuses for what it holds (here a rule the school added) is found, set aside
// and said; the rest of its batch goes. A trigger's refusal of everything still makes all wait (see
// tst_klasstoring).
void TstKlasBereik::serverWeigertRij()
{
    const QString klas = nieuweKlas(QStringLiteral("weigertrij"));
    QCOMPARE(server_.waarde(QStringLiteral("ALTER TABLE antwoord ADD CONSTRAINT geen_spook CHECK (speler <> 'SPOOK')"),
                            klas),
             QString());
    neemOp(QStringLiteral("weigertrij"), QStringLiteral("FENNA"), 4);
    neemOp(QStringLiteral("weigertrij"), QStringLiteral("SPOOK"), 1);
    const QString pad = neemOp(QStringLiteral("weigertrij"), QStringLiteral("FENNA"), 3);
    Regels regels;
    KlasZender::Instelling i = instelling(50);
    i.verbinding = klas;
    KlasZender z(pad, i, regels.melder());
    QCOMPARE(stuurAlles(z), KlasZender::Uitkomst::Niets);
    QCOMPARE(telServer(QStringLiteral("weigertrij"), klas), QStringLiteral("10"));
    QCOMPARE(server_.waarde(QStringLiteral("SELECT COUNT(*) FROM antwoord WHERE speler = 'SPOOK'"), klas),
             QStringLiteral("0"));
    QCOMPARE(wacht(pad), QStringLiteral("0"));
    QCOMPARE(z.apartGezet(), 1);
    QCOMPARE(regels.lijst, QStringList{QStringLiteral("1 beschadigde rij van deze computer wordt door de "
                                                      "klasdatabase geweigerd en blijft hier apart staan")});
}

QTEST_MAIN(TstKlasBereik)
#include "tst_klasbereik.moc"
