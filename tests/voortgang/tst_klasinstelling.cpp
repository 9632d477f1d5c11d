/*
 * Checks how the connection to the class database is chosen from an environment value and a
 * configuration file, where that file is looked for, and how a computer's key is derived. Each row
 * of lees builds its file in a fresh folder and passes the environment's value as an argument, so
 * it needs no real settings. bestandVolgtXdg does change the process's environment, and what it
 * sets stays set for the test after it.
 */
#include "Computer.h"
#include "KlasInstelling.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Where the class database is configured: the environment wins over the file, a password is never
// taken, and a file that cannot be used says so in one line.
class TstKlasInstelling : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lees_data();
    void lees();
    void bestandVolgtXdg();
    void computer();
};

void TstKlasInstelling::lees_data()
{
    QTest::addColumn<QString>("omgeving");   // "-": unset
    QTest::addColumn<QByteArray>("bestand"); // "-": no file; "/": a folder in its place
    QTest::addColumn<QString>("verbinding");
    QTest::addColumn<QString>("melding"); // a piece of the line, or empty for none
    // The same key stands first in another group and must not be taken from there. The line in
    // [klas] is indented, has spaces around its first "=", and has more "=" signs in its value,
    // which must survive.
    const QByteArray goed = "# de school\n[spel]\nverbinding=nee\n[klas]\n  verbinding = host=school dbname=rekenuil "
                            "user=klas4b sslmode=verify-full\n";
    QTest::newRow("nothing: off") << "-" << QByteArray("-") << ""
                                  << "";
    QTest::newRow("the file") << "-" << goed << "host=school dbname=rekenuil user=klas4b sslmode=verify-full"
                              << "";
    QTest::newRow("the environment wins") << "service=rekenuil" << goed << "service=rekenuil"
                                          << "";
    // Set but empty is a choice of its own: it gives no connection although the file names one.
    QTest::newRow("an empty environment turns it off") << "" << goed << ""
                                                       << "";
    // A bare word without "=" is read as a service name, so rekenuil becomes service=rekenuil.
    QTest::newRow("a service name alone") << "rekenuil" << QByteArray("-") << "service=rekenuil"
                                          << "";
    QTest::newRow("no [klas] group") << "-" << QByteArray("[spel]\nverbinding=x\n") << ""
                                     << "";
    // The whole connection is dropped, not just its password, and the message points to the place
    // where a password belongs.
    QTest::newRow("a password in the file")
        << "-" << QByteArray("[klas]\nverbinding=host=s user=k password=geheim\n") << ""
        << "~/.pgpass";
    QTest::newRow("a password in a URI") << "postgresql://k:geheim@s/klas" << QByteArray("-") << ""
                                         << "~/.pgpass";
    // Lines count from 1 over the whole file: [klas] is 1, the connection 2, this one 3. One bad
    // line drops the good connection above it as well.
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
        // A folder at the file's path cannot be read as a file, whatever rights the test runs
        // with.
        QVERIFY(QDir().mkpath(pad));
    } else if (bestand != "-") {
        // The file closes at the end of this block, so its contents are on disk before lees reads
        // them.
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bestand);
    }
    // A null string stands for an unset variable, an empty one for a variable set to nothing.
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

void TstKlasInstelling::bestandVolgtXdg()
{
    qputenv("XDG_CONFIG_HOME", "/elders/config");
    QCOMPARE(KlasInstelling::bestand(), QStringLiteral("/elders/config/rekenuil/rekenuil.conf"));
    // The XDG rules count only absolute paths, so a relative one falls back to .config in the home
    // folder.
    qputenv("XDG_CONFIG_HOME", "relatief");
    qputenv("HOME", "/");
    const QString zonderThuis = KlasInstelling::bestand();
    QTemporaryDir thuis;
    qputenv("HOME", QFile::encodeName(thuis.path()));
    QCOMPARE(KlasInstelling::bestand(), thuis.path() + QStringLiteral("/.config/rekenuil/rekenuil.conf"));
    // HOME changed between the two calls, so the path must be worked out anew each time and not
    // remembered.
    QVERIFY(zonderThuis != KlasInstelling::bestand());
}

void TstKlasInstelling::computer()
{
    // The line end, as a file would have it, must not change the key.
    const QString a = Computer::sleutelVan("0123456789abcdef0123456789abcdef\n");
    QCOMPARE(a.size(), 32);
    QCOMPARE(a, Computer::sleutelVan("0123456789abcdef0123456789abcdef"));
    QVERIFY(a != Computer::sleutelVan("0123456789abcdef0123456789abcdee"));
    // Each half of the id is this same text, so neither half may show up in the key.
    QVERIFY(!a.contains(QStringLiteral("0123456789abcdef")));
    QCOMPARE(Computer::sleutelVan(" \n"), QString());
    QVERIFY(!Computer::sleutel().isEmpty());
}

QTEST_GUILESS_MAIN(TstKlasInstelling)
#include "tst_klasinstelling.moc"
