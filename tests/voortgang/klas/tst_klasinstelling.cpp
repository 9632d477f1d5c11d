#include "Computer.h"
#include "KlasInstelling.h"
#include "KlasVerbinding.h"

#include <QDir>
#include <QFile>
#include <QMap>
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
    void bestandVolgtXdg();
    void computer();
};

void TstKlasInstelling::lees_data()
{
    QTest::addColumn<QString>("omgeving");   // "-": unset
    QTest::addColumn<QByteArray>("bestand"); // "-": no file; "/": a folder in its place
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
    QTest::newRow("unreadable") << "-" << QByteArray("/") << ""
                                << "niet te lezen";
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
    const KlasInstelling k = KlasInstelling::lees(omgeving == QLatin1String("-") ? QString() : omgeving, pad);
    QCOMPARE(k.verbinding, verbinding);
    QCOMPARE(k.aan(), !verbinding.isEmpty());
    if (melding.isEmpty()) {
        QCOMPARE(k.melding, QString());
    } else {
        QVERIFY2(k.melding.contains(melding), qPrintable(k.melding));
        QVERIFY(!k.melding.contains(QLatin1Char('\n')));
        QVERIFY2(!k.melding.contains(QStringLiteral("geheim")), "a password is never repeated");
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

void TstKlasInstelling::bestandVolgtXdg()
{
    qputenv("XDG_CONFIG_HOME", "/elders/config");
    QCOMPARE(KlasInstelling::bestand(), QStringLiteral("/elders/config/rekenuil/rekenuil.conf"));
    qputenv("XDG_CONFIG_HOME", "relatief");
    qputenv("HOME", "/");
    const QString zonderThuis = KlasInstelling::bestand();
    QTemporaryDir thuis;
    qputenv("HOME", QFile::encodeName(thuis.path()));
    QCOMPARE(KlasInstelling::bestand(), thuis.path() + QStringLiteral("/.config/rekenuil/rekenuil.conf"));
    QVERIFY(zonderThuis != KlasInstelling::bestand());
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
