// The command line: --help and --version answer, anything else is refused with status 2, and shown
// with its control characters made visible.

#include "Opdrachtregel.h"

#include <QTest>

#include <QStringDecoder>

#include <algorithm>
#include <sstream>

namespace {
// Valid UTF-8 without a control character but the line's end.
bool geenStuurtekens(const std::string& regel)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The last byte is taken to be the line end, itself a control character, and is cut off before
    // the check. The text must therefore hold at least one byte.
    const QString tekst = utf8(QByteArray::fromStdString(regel).chopped(1));
    // The decoder does its work when its result becomes a QString, so the error can be asked for
    // only after that. Stateless makes a sequence broken off at the end an error, instead of
    // something kept for a next call.
    if (utf8.hasError())
        return false;
    // This category holds U+0000 to U+001F, DEL and U+0080 to U+009F. The two halves of a
    // character past U+FFFF fall in another one, so an emoji passes.
    return std::none_of(tekst.cbegin(), tekst.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// "rekenuil" and the arguments, as main() gets them.
struct Argv {
    // opslag owns the bytes and wijzers points into them, so the pointers last no longer than this
    // object and opslag must not change after construction.
    std::vector<std::string> opslag{"rekenuil"};
    std::vector<const char*> wijzers;
    explicit Argv(const QStringList& argumenten)
    {
        for (const QString& a : argumenten)
            opslag.push_back(a.toStdString());
        // The pointers are taken in a second loop, once opslag has its final size: a growing
        // vector moves its strings and would leave earlier pointers dangling.
        for (const std::string& a : opslag)
            wijzers.push_back(a.c_str());
    }
    // wijzers has no closing null pointer, so whoever reads the list must go by this count.
    int argc() const { return int(wijzers.size()); }
    const char* const* argv() const { return wijzers.data(); }
};
} // namespace

// The slots call Opdrachtregel::verwerk() with made-up arguments and string streams, so the test's
// own command line and the console stay out of it. An empty result means that the program goes on
// to start, and the rows write that as -1. The class has no fields, so the slots can run in any
// order.
class TstOpdrachtregel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verwerk_data();
    void verwerk();
    void geenUtf8_data();
    void geenUtf8();
    void antwoordDatNietGeschrevenKan();
    void voortgang_data();
    void voortgang();
    void klasWis_data();
    void klasWis();
};

// The texts expected are fragments, not the whole output. An empty one means that nothing at all
// may be written to that stream.
void TstOpdrachtregel::verwerk_data()
{
    QTest::addColumn<QStringList>("argumenten");
    QTest::addColumn<int>("status"); // -1: the game starts
    QTest::addColumn<QString>("uit");
    QTest::addColumn<QString>("fout");
    QTest::newRow("none: the game") << QStringList{} << -1 << ""
                                    << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << "Gebruik: rekenuil [--help | --version | --voortgang | --export-voortgang BESTAND |\n"
                               "                   --rapport NAAM BESTAND.pdf | --rapport-klas BESTAND.pdf |\n"
                               "                   --klas-init | --klas-opruimen | --klas-wis NAAM [--ja]]"
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "--version   het versienummer"
                        << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Reken-uil " REKENUIL_VERSION "\n"
                               << "";
    QTest::newRow("unknown") << QStringList{"--snel"} << 2 << ""
                             << "\"--snel\"";
    // QApplication would take -platform for itself, so this row holds only if the arguments are
    // judged before Qt sees them.
    QTest::newRow("a toolkit option is refused too") << QStringList{"-platform", "offscreen"} << 2 << ""
                                                     << "\"-platform\"";
    QTest::newRow("a file") << QStringList{"Rekenuil.sco"} << 2 << ""
                            << "\"Rekenuil.sco\"";
    // A known option does not excuse an unknown one beside it: the help is not printed, and the
    // complaint names "x".
    QTest::newRow("--help with something unknown") << QStringList{"--help", "x"} << 2 << ""
                                                   << "\"x\"";
    QTest::newRow("empty argument") << QStringList{""} << 2 << ""
                                    << "\"\"";
    QTest::newRow("an escape sequence is shown, not obeyed") << QStringList{"\x1b[2J\x1b]0;titel\x07x"} << 2 << ""
                                                             << "\"\\x1b[2J\\x1b]0;titel\\x07x\"";
    QTest::newRow("line ends and a tab") << QStringList{"a\nb\r\tc"} << 2 << ""
                                         << "\"a\\nb\\r\\tc\"";
    QTest::newRow("DEL") << QStringList{"a\x7f"} << 2 << ""
                         << "\"a\\x7f\"";
    QTest::newRow("a C1 control in UTF-8") << QStringList{QString(QChar(0x9b)) + "31m"} << 2 << ""
                                           << "\"\\u009b31m\"";
    QTest::newRow("letters with accents stay") << QStringList{"Zoë→€"} << 2 << ""
                                               << "\"Zoë→€\"";
    QTest::newRow("quote and backslash") << QStringList{"a\"b\\"} << 2 << ""
                                         << "\"a\\\"b\\\\\"";
}

void TstOpdrachtregel::verwerk()
{
    QFETCH(QStringList, argumenten);
    QFETCH(int, status);
    QFETCH(QString, uit);
    QFETCH(QString, fout);
    const Argv argv(argumenten);
    std::ostringstream out, err;
    // The fifth argument is left out here, so the call must also work for a caller that wants no
    // Keuze.
    const std::optional<int> klaar = Opdrachtregel::verwerk(argv.argc(), argv.argv(), out, err);
    QCOMPARE(klaar.value_or(-1), status);
    const QString o = QString::fromStdString(out.str()), e = QString::fromStdString(err.str());
    // The empty case is split off because every string contains the empty one, and contains()
    // alone would let stray output pass.
    QVERIFY2(uit.isEmpty() ? o.isEmpty() : o.contains(uit), qPrintable(o));
    QVERIFY2(fout.isEmpty() ? e.isEmpty() : e.contains(fout), qPrintable(e));
    // A refusal is one line even for an argument with line ends in it, as "a\nb\r\tc", since those
    // are shown as escapes.
    if (status == 2) {
        QCOMPARE(e.count('\n'), 1); // one line
        QVERIFY(geenStuurtekens(err.str()));
    }
}

// Arguments are bytes: what is no UTF-8 is shown byte by byte.
void TstOpdrachtregel::geenUtf8_data()
{
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QByteArray>("getoond");
    // EB opens a sequence of three bytes in UTF-8, but the argument ends there, so the byte is
    // shown in hex after the readable "Zo".
    QTest::newRow("Latin-1") << QByteArray("Zo\xEB") << QByteArray("\"Zo\\xeb\"");
    // The literal is cut in two because the 2 would otherwise be read as one more hex digit of
    // \x9b.
    QTest::newRow("8-bit CSI") << QByteArray("\x9b"
                                             "2J")
                               << QByteArray("\"\\x9b2J\"");
    // E2 82 are the first two of the three bytes of the euro sign. Both must show up, so an
    // unfinished ending is not swallowed.
    QTest::newRow("cut off at the end") << QByteArray("a\xE2\x82") << QByteArray("\"a\\xe2\\x82\"");
    // C0 AF spells the slash, 2F, in two bytes where one is enough, which UTF-8 forbids.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("\"\\xc0\\xaf\"");
    // These bytes work out to U+D800, half of a UTF-16 pair and no character by itself.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("\"\\xed\\xa0\\x80\"");
    // F4 90 80 80 works out to U+110000, one past the last code point.
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("\"\\xf4\\x90\\x80\\x80\"");
    // The counterpart of the rows above: a valid sequence of four bytes, U+1F989, comes through
    // unchanged.
    QTest::newRow("four bytes that are UTF-8") << QByteArray("\xF0\x9F\xA6\x89") << QByteArray("\"\xF0\x9F\xA6\x89\"");
}

void TstOpdrachtregel::geenUtf8()
{
    QFETCH(QByteArray, argument);
    QFETCH(QByteArray, getoond);
    // The bytes go in directly and not through Argv, whose QString could not carry bytes that are
    // no UTF-8. argument outlives the call, so the pointer holds.
    const char* argv[] = {"rekenuil", argument.constData()};
    std::ostringstream out, err;
    QCOMPARE(Opdrachtregel::verwerk(2, argv, out, err), std::optional(2));
    const QByteArray e = QByteArray::fromStdString(err.str());
    QVERIFY2(e.contains(getoond), e.constData());
    QVERIFY(geenStuurtekens(err.str()));
}

void TstOpdrachtregel::voortgang_data()
{
    QTest::addColumn<QStringList>("argumenten");
    QTest::addColumn<int>("status"); // -1: the program starts as chosen
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("bestand");
    using S = Opdrachtregel::Keuze::Start;
    // The enum is stored as an int, and the test casts in the same way, so the column needs no
    // type of its own.
    QTest::newRow("the view") << QStringList{"--voortgang"} << -1 << int(S::Voortgang) << "";
    QTest::newRow("export") << QStringList{"--export-voortgang", "a,b.csv"} << -1 << int(S::Export) << "a,b.csv";
    // What follows --export-voortgang is a file name whatever it looks like, so no help is printed
    // here.
    QTest::newRow("export of a file named like an option")
        << QStringList{"--export-voortgang", "--help"} << -1 << int(S::Export) << "--help";
    // A refused command line must leave the choice at its defaults, Spel and no file, so nothing
    // half read is acted on.
    QTest::newRow("export without a file") << QStringList{"--export-voortgang"} << 2 << int(S::Spel) << "";
    QTest::newRow("export to an empty name") << QStringList{"--export-voortgang", ""} << 2 << int(S::Spel) << "";
    QTest::newRow("export with two files") << QStringList{"--export-voortgang", "a", "b"} << 2 << int(S::Spel) << "";
    // The first word after --rapport is the name and the second the file. Only the file is
    // compared here.
    QTest::newRow("a page") << QStringList{"--rapport", "zoë", "z.pdf"} << -1 << int(S::Rapport) << "z.pdf";
    QTest::newRow("a page without a file") << QStringList{"--rapport", "zoë"} << 2 << int(S::Spel) << "";
    QTest::newRow("a page with more") << QStringList{"--rapport", "a", "b", "c"} << 2 << int(S::Spel) << "";
    QTest::newRow("the class's page") << QStringList{"--rapport-klas", "klas.pdf"} << -1 << int(S::RapportKlas)
                                      << "klas.pdf";
    QTest::newRow("the class's page without a file") << QStringList{"--rapport-klas"} << 2 << int(S::Spel) << "";
    QTest::newRow("the class's page to an empty name") << QStringList{"--rapport-klas", ""} << 2 << int(S::Spel) << "";
    QTest::newRow("the class's page with a name too")
        << QStringList{"--rapport-klas", "zoë", "z.pdf"} << 2 << int(S::Spel) << "";
    QTest::newRow("the view with more") << QStringList{"--voortgang", "x"} << 2 << int(S::Spel) << "";
    QTest::newRow("the class database's tables") << QStringList{"--klas-init"} << -1 << int(S::KlasInit) << "";
    QTest::newRow("the class database's tables with more")
        << QStringList{"--klas-init", "x"} << 2 << int(S::Spel) << "";
    QTest::newRow("old rows off the class database")
        << QStringList{"--klas-opruimen"} << -1 << int(S::KlasOpruimen) << "";
    QTest::newRow("old rows with more") << QStringList{"--klas-opruimen", "12"} << 2 << int(S::Spel) << "";
}

// --klas-wis takes one name and, after it, only --ja.
void TstOpdrachtregel::klasWis_data()
{
    QTest::addColumn<QStringList>("argumenten");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("naam");
    QTest::addColumn<bool>("ja");
    QTest::newRow("a name") << QStringList{"--klas-wis", "zoë"} << -1 << "zoë" << false;
    QTest::newRow("a name, for a script")
        << QStringList{"--klas-wis", "Zoe de Vries", "--ja"} << -1 << "Zoe de Vries" << true;
    QTest::newRow("no name") << QStringList{"--klas-wis"} << 2 << "" << false;
    // The name comes straight after the option, so --ja cannot stand in its place, and "zoë"
    // behind it is not the one word allowed there.
    QTest::newRow("--ja before the name") << QStringList{"--klas-wis", "--ja", "zoë"} << 2 << "" << false;
    QTest::newRow("two names") << QStringList{"--klas-wis", "a", "b"} << 2 << "" << false;
}

void TstOpdrachtregel::klasWis()
{
    QFETCH(QStringList, argumenten);
    QFETCH(int, status);
    const Argv argv(argumenten);
    std::ostringstream out, err;
    Opdrachtregel::Keuze keuze;
    QCOMPARE(Opdrachtregel::verwerk(argv.argc(), argv.argv(), out, err, &keuze).value_or(-1), status);
    // When the line is refused, start must still be Spel, so a mistyped command can never be taken
    // for KlasWis.
    QCOMPARE(keuze.start, status == -1 ? Opdrachtregel::Keuze::Start::KlasWis : Opdrachtregel::Keuze::Start::Spel);
    QTEST(QString::fromStdString(keuze.naam), "naam");
    QTEST(keuze.ja, "ja");
}

void TstOpdrachtregel::voortgang()
{
    QFETCH(QStringList, argumenten);
    QFETCH(int, status);
    const Argv argv(argumenten);
    std::ostringstream out, err;
    Opdrachtregel::Keuze keuze;
    QCOMPARE(Opdrachtregel::verwerk(argv.argc(), argv.argv(), out, err, &keuze).value_or(-1), status);
    QTEST(int(keuze.start), "start");
    QTEST(QString::fromStdString(keuze.bestand), "bestand");
    // Neither a choice nor a refusal writes to the normal output; a complaint goes to err alone,
    // as exactly one line.
    QCOMPARE(out.str(), std::string());
    const std::string e = err.str();
    QCOMPARE(std::count(e.begin(), e.end(), '\n'), status == 2 ? 1 : 0);
}

void TstOpdrachtregel::antwoordDatNietGeschrevenKan()
{
    const char* argv[] = {"rekenuil", "--version"};
    std::ostringstream out, err;
    // With badbit set beforehand, every write to out fails. The version then cannot be delivered,
    // and the status must be 1 instead of 0, so a script can tell.
    out.setstate(std::ios::badbit);
    QCOMPARE(Opdrachtregel::verwerk(2, argv, out, err), std::optional(1));
}

// Only strings and streams are used, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TstOpdrachtregel)
#include "tst_opdrachtregel.moc"
