#include "Computer.h"
#include "Configuratie.h"
#include "KlasInstelling.h"
#include "KlasVerbinding.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

// Where the class database is configured: the environment wins over the file, libpq reads it in
// either of its forms, a password is never taken, and a setting that cannot be used says so in one
// line that repeats nothing of it.
class TstKlasInstelling : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lees_data();
    void lees();
    void voorLibpq_data();
    void voorLibpq();
    void verberg_data();
    void verberg();
    void computer();
};

void TstKlasInstelling::lees_data()
{
    QTest::addColumn<QString>("omgeving");   // "-": unset
    QTest::addColumn<QByteArray>("bestand"); // the user's settings; "-": no file; "/": a folder in its place
    QTest::addColumn<QString>("verbinding");
    QTest::addColumn<QString>("melding"); // a piece of the line, or empty for none
    const QByteArray goed = "# de school\n[spel]\nverbinding=nee\n[klas]\n  verbinding = host=school dbname=rekenuil "
                            "user=klas4b sslmode=verify-full\n";
    QTest::newRow("nothing: off") << "-" << QByteArray("-") << ""
                                  << "";
    QTest::newRow("the file") << "-" << goed << "host=school dbname=rekenuil user=klas4b sslmode=verify-full"
                              << "";
    QTest::newRow("the environment wins") << "service=rekenuil" << goed << "service=rekenuil"
                                          << "";
    QTest::newRow("an empty environment turns it off") << "" << goed << ""
                                                       << "";
    QTest::newRow("a service name alone") << "rekenuil" << QByteArray("-") << "service=rekenuil"
                                          << "";
    QTest::newRow("no [klas] group") << "-" << QByteArray("[spel]\nverbinding=x\n") << ""
                                     << "";
    QTest::newRow("a password in the file")
        << "-" << QByteArray("[klas]\nverbinding=host=s user=k password=geheim\n") << ""
        << "~/.pgpass";
    QTest::newRow("a URI") << "postgresql://klas4b@school:5433/rekenuil_4b?sslmode=verify-full" << QByteArray("-")
                           << "postgresql://klas4b@school:5433/rekenuil_4b?sslmode=verify-full"
                           << "";
    QTest::newRow("a URI, postgres://, in the file")
        << "-" << QByteArray("[klas]\nverbinding=postgres:///klas?host=/run/school\n")
        << "postgres:///klas?host=/run/school"
        << "";
    QTest::newRow("a password in a URI") << "postgresql://k:geheim@s/klas" << QByteArray("-") << ""
                                         << "~/.pgpass";
    QTest::newRow("a password as a URI's parameter")
        << "postgres://s/klas?user=k&password=geheim" << QByteArray("-") << ""
        << "~/.pgpass";
    // The driver reads ';' as a space, and libpq takes a keyword right after a closing quote.
    QTest::newRow("a password after ;") << "host=s user=klas;password=geheim" << QByteArray("-") << ""
                                        << "~/.pgpass";
    QTest::newRow("a password right after a quote") << "host='/pad'password=geheim" << QByteArray("-") << ""
                                                    << "~/.pgpass";
    QTest::newRow("the key of a client certificate") << "host=s sslpassword=geheim" << QByteArray("-") << ""
                                                     << "~/.pgpass";
    // What libpq cannot read is refused without quoting any of it.
    QTest::newRow("a word without =") << "user=klas geheim" << QByteArray("-") << ""
                                      << "REKENUIL_KLAS is geen verbinding";
    QTest::newRow("an unknown keyword") << "host=s geheim=1" << QByteArray("-") << ""
                                        << "REKENUIL_KLAS is geen verbinding";
    QTest::newRow("a quote left open") << "host='geheim" << QByteArray("-") << ""
                                       << "REKENUIL_KLAS is geen verbinding";
    QTest::newRow("a URI that is no URI") << "postgresql://s/klas?geheim" << QByteArray("-") << ""
                                          << "REKENUIL_KLAS is geen verbinding";
    QTest::newRow("a ; brought back by a URI's escape")
        << "postgresql://s/klas?user=k%3Bpassword%3Dgeheim" << QByteArray("-") << ""
        << "REKENUIL_KLAS is geen verbinding";
    QTest::newRow("a bad line in the file") << "-" << QByteArray("[klas]\nverbinding=user=klas geheim\n") << ""
                                            << "rekenuil.conf is geen verbinding";
    QTest::newRow("a line that is no key=value")
        << "-" << QByteArray("[klas]\nverbinding=service=a\nzomaar iets\n") << ""
        << "regel 3";
    QTest::newRow("a connection without its key, password and all")
        << "-" << QByteArray("[klas]\npostgresql://k:geheim@s/klas\n") << ""
        << "regel 2";
    QTest::newRow("a folder in the file's place") << "-" << QByteArray("/") << ""
                                                  << "rekenuil.conf is geen gewoon bestand";
    // libpq reads a dbname with a '=' or a URI's start as a connection of its own.
    QTest::newRow("a URI with a password as the dbname")
        << "host=s dbname=postgresql://u:geheim@host/db" << QByteArray("-") << ""
        << "~/.pgpass";
    QTest::newRow("a postgres:// URI with a password parameter as the dbname")
        << "dbname='postgres://s/klas?password=geheim'" << QByteArray("-") << ""
        << "~/.pgpass";
    QTest::newRow("a keyword string with a password as the dbname")
        << "-" << QByteArray("[klas]\nverbinding=dbname='host=s password=geheim'\n") << ""
        << "~/.pgpass";
    QTest::newRow("a URI whose database is a keyword string with a password")
        << "postgresql://s/host%3Ds%20password%3Dgeheim" << QByteArray("-") << ""
        << "~/.pgpass";
    QTest::newRow("a dbname within a dbname") << "dbname='dbname=\\'sslpassword=geheim\\''" << QByteArray("-") << ""
                                              << "~/.pgpass";
    QTest::newRow("a dbname libpq cannot read as a connection") << "dbname='host=s geheim'" << QByteArray("-") << ""
                                                                << "REKENUIL_KLAS is geen verbinding";
    QTest::newRow("a dbname that is a URI without a password")
        << "host=s dbname=postgresql://k@s/klas" << QByteArray("-") << "host=s dbname=postgresql://k@s/klas"
        << "";
}

void TstKlasInstelling::lees()
{
    QFETCH(QString, omgeving);
    QFETCH(QByteArray, bestand);
    QFETCH(QString, verbinding);
    QFETCH(QString, melding);
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("rekenuil.conf"));
    if (bestand == "/") {
        QVERIFY(QDir().mkpath(pad));
    } else if (bestand != "-") {
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bestand);
    }
    QProcessEnvironment env;
    if (omgeving != QLatin1String("-"))
        env.insert(QStringLiteral("REKENUIL_KLAS"), omgeving);
    const Configuratie c = Configuratie::lees({}, pad, env);
    const KlasInstelling k = KlasInstelling::uit(c);
    QCOMPARE(k.verbinding, verbinding);
    QCOMPARE(k.aan(), !verbinding.isEmpty());
    // What was said about the setting, by the settings or by the class's part of them: one line.
    QStringList gezegd = c.meldingen();
    if (!k.melding.isEmpty())
        gezegd.append(k.melding);
    if (melding.isEmpty()) {
        QCOMPARE(gezegd, QStringList());
    } else {
        QCOMPARE(gezegd.size(), 1);
        QVERIFY2(gezegd.first().contains(melding), qPrintable(gezegd.first()));
        QVERIFY(!gezegd.first().contains(QLatin1Char('\n')));
        QVERIFY2(!gezegd.first().contains(QStringLiteral("geheim")), "a password is never repeated");
    }
}

void TstKlasInstelling::voorLibpq_data()
{
    QTest::addColumn<QString>("verbinding");
    QTest::addColumn<QString>("opties"); // what libpq gets from the setting, sorted
    const QString school = "dbname=klas host=school port=5433 user=k";
    QTest::newRow("keywords") << "host=school port=5433 dbname=klas user=k" << school;
    QTest::newRow("postgresql://") << "postgresql://k@school:5433/klas" << school;
    QTest::newRow("postgres://") << "postgres://school:5433/klas?user=k" << school;
    QTest::newRow("; as a space") << "host=school;port=5433;dbname=klas;user=k" << school;
    QTest::newRow("quotes and escapes") << R"(host='/pad met spatie' application_name='juf\'s \\ klas')"
                                        << R"(application_name=juf's \ klas host=/pad met spatie)";
    QTest::newRow("a socket folder in a URI") << "postgresql://%2Frun%2Fschool/klas"
                                              << "dbname=klas host=/run/school";
}

void TstKlasInstelling::voorLibpq()
{
    QFETCH(QString, verbinding);
    QFETCH(QString, opties);
    const KlasVerbinding::Ontleed o = KlasVerbinding::ontleed(verbinding);
    QCOMPARE(o.fout, KlasVerbinding::Fout::Geen);
    auto alsTekst = [](const KlasVerbinding::Opties& opties) {
        QStringList s;
        for (const auto& [sleutel, waarde] : opties)
            s << QString::fromUtf8(sleutel + '=' + waarde);
        s.sort();
        return s.join(QLatin1Char(' '));
    };
    QCOMPARE(alsTekst(o.opties), opties);
    // What the Qt driver hands libpq reads back as exactly these options, ours first.
    const KlasVerbinding::Opties alle = KlasVerbinding::metTijden(o.opties, 3);
    const QByteArray tekst = KlasVerbinding::alsTekst(alle);
    QVERIFY(!tekst.contains(';'));
    const KlasVerbinding::Ontleed terug = KlasVerbinding::ontleed(QStringLiteral(" ") + QString::fromUtf8(tekst));
    QCOMPARE(terug.fout, KlasVerbinding::Fout::Geen);
    // A keyword given twice: the setting's own, the later one, wins.
    QMap<QByteArray, QByteArray> laatste;
    for (const auto& [sleutel, waarde] : alle)
        laatste[sleutel] = waarde;
    KlasVerbinding::Opties verwacht;
    for (auto i = laatste.cbegin(); i != laatste.cend(); ++i)
        verwacht.emplace_back(i.key(), i.value());
    QCOMPARE(alsTekst(terug.opties), alsTekst(verwacht));
    QCOMPARE(alle.front().first, QByteArray("connect_timeout"));
}

// A server's message quotes the database and the user it was asked for: never shown as they stand.
void TstKlasInstelling::verberg_data()
{
    QTest::addColumn<QString>("verbinding");
    QTest::addColumn<QString>("bericht");
    QTest::addColumn<QString>("getoond");
    QTest::newRow("the database") << "host=s dbname=Geheim123 user=klas4b"
                                  << "FATAL: database \"Geheim123\" does not exist"
                                  << "FATAL: database \"***\" does not exist";
    QTest::newRow("the user") << "host=s dbname=klas user=Geheim123"
                              << "FATAL: password authentication failed for user \"Geheim123\""
                              << "FATAL: password authentication failed for user \"***\"";
    QTest::newRow("a URI as the database, not expanded")
        << "host=s dbname=postgresql://k@s/Geheim123"
        << "FATAL: database \"postgresql://k@s/Geheim123\" does not exist"
        << "FATAL: database \"***\" does not exist";
    QTest::newRow("a short name in other words stays") << "host=s dbname=klas user=k"
                                                       << "could not connect to server \"s\": klaar"
                                                       << "could not connect to server \"s\": klaar";
}

void TstKlasInstelling::verberg()
{
    QFETCH(QString, verbinding);
    QFETCH(QString, bericht);
    const KlasVerbinding::Ontleed o = KlasVerbinding::ontleed(verbinding);
    QCOMPARE(o.fout, KlasVerbinding::Fout::Geen);
    QTEST(KlasVerbinding::verberg(bericht, o.opties), "getoond");
}

void TstKlasInstelling::computer()
{
    const QString a = Computer::sleutelVan("0123456789abcdef0123456789abcdef\n");
    QCOMPARE(a.size(), 32);
    QCOMPARE(a, Computer::sleutelVan("0123456789abcdef0123456789abcdef"));
    QVERIFY(a != Computer::sleutelVan("0123456789abcdef0123456789abcdee"));
    QVERIFY(!a.contains(QStringLiteral("0123456789abcdef")));
    QCOMPARE(Computer::sleutelVan(" \n"), QString());
    QVERIFY(!Computer::sleutel().isEmpty());
}

QTEST_GUILESS_MAIN(TstKlasInstelling)
#include "tst_klasinstelling.moc"
