// The command line: --help and --version answer, anything else is refused with status 2.

#include "Opdrachtregel.h"

#include <QTest>

#include <sstream>

// Runs Opdrachtregel::verwerk on sample command lines and checks the returned status together with
// what lands on the output and error streams. An empty optional means the game starts; a number is
// the exit status: 0 for an answer, 2 for a refusal, 1 when the answer cannot be written. Both
// streams are passed in, so the tests can read them back from memory or break one on purpose.
class TstOpdrachtregel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verwerk_data();
    void verwerk();
    void antwoordDatNietGeschrevenKan();
};

void TstOpdrachtregel::verwerk_data()
{
    QTest::addColumn<QStringList>("argumenten");
    QTest::addColumn<int>("status"); // -1: the game starts
    QTest::addColumn<QString>("uit");
    QTest::addColumn<QString>("fout");
    QTest::newRow("none: the game") << QStringList{} << -1 << ""
                                    << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Gebruik: rekenuil [--help | --version]"
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "--version   het versienummer"
                        << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Reken-uil " REKENUIL_VERSION "\n"
                               << "";
    QTest::newRow("unknown") << QStringList{"--snel"} << 2 << ""
                             << "\"--snel\"";
    QTest::newRow("a toolkit option is refused too") << QStringList{"-platform", "offscreen"} << 2 << ""
                                                     << "\"-platform\"";
    QTest::newRow("a file") << QStringList{"Rekenuil.sco"} << 2 << ""
                            << "\"Rekenuil.sco\"";
    // One unknown argument outweighs the valid one before it: no help is printed, and the message
    // names the unknown one.
    QTest::newRow("--help with something unknown") << QStringList{"--help", "x"} << 2 << ""
                                                   << "\"x\"";
    QTest::newRow("empty argument") << QStringList{""} << 2 << ""
                                    << "\"\"";
}

void TstOpdrachtregel::verwerk()
{
    QFETCH(QStringList, argumenten);
    QFETCH(int, status);
    QFETCH(QString, uit);
    QFETCH(QString, fout);
    std::vector<std::string> opslag{"rekenuil"};
    for (const QString& a : argumenten)
        opslag.push_back(a.toStdString());
    // The pointers are taken only once opslag is complete, since a later push_back could move the
    // strings and leave them dangling.
    std::vector<const char*> argv;
    for (const std::string& a : opslag)
        argv.push_back(a.c_str());
    std::ostringstream out, err;
    const std::optional<int> klaar = Opdrachtregel::verwerk(int(argv.size()), argv.data(), out, err);
    QCOMPARE(klaar.value_or(-1), status);
    const QString o = QString::fromStdString(out.str()), e = QString::fromStdString(err.str());
    // An expected text only has to occur somewhere in the stream, but an empty one demands that
    // nothing was written there.
    QVERIFY2(uit.isEmpty() ? o.isEmpty() : o.contains(uit), qPrintable(o));
    QVERIFY2(fout.isEmpty() ? e.isEmpty() : e.contains(fout), qPrintable(e));
    if (status == 2)
        QCOMPARE(e.count('\n'), 1); // one line
}

void TstOpdrachtregel::antwoordDatNietGeschrevenKan()
{
    const char* argv[] = {"rekenuil", "--version"};
    std::ostringstream out, err;
    // Every write to out now fails, so the status has to come from the state of the stream and not
    // from the argument alone.
    out.setstate(std::ios::badbit);
    QCOMPARE(Opdrachtregel::verwerk(2, argv, out, err), std::optional(1));
}

QTEST_GUILESS_MAIN(TstOpdrachtregel)
#include "tst_opdrachtregel.moc"
