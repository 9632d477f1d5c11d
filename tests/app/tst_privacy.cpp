#include <QFile>
#include <QTest>

// The agreement on the info screen and the README's section "Privacy" tell the same: what is
// recorded, where, what goes to a class database, how long it is kept, how to see it and remove it.
// Each fact is looked for in both, in the words of each; the buttons and options they name are the
// program's own.
class TstPrivacy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void feit_data();
    void feit();
    void geenBeloftesDieNietKloppen();

private:
    static QString lees(const QString& pad)
    {
        QFile f(QStringLiteral(REKENUIL_SOURCE_DIR "/") + pad);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString overeenkomst_, privacy_;
};

void TstPrivacy::initTestCase()
{
    const QString tekst = lees(QStringLiteral("assets/Data/Overeenkomst.txt"));
    const qsizetype begin = tekst.indexOf(QStringLiteral("\n4. Privacy\n"));
    QVERIFY(begin > 0);
    overeenkomst_ = tekst.mid(begin, tekst.indexOf(QStringLiteral("\n5. "), begin) - begin).simplified();
    const QString readme = lees(QStringLiteral("README.md"));
    const qsizetype kop = readme.indexOf(QStringLiteral("\n## Privacy\n"));
    QVERIFY(kop > 0);
    // Words wrapped over lines are read as one line.
    privacy_ = readme.mid(kop, readme.indexOf(QStringLiteral("\n## "), kop + 5) - kop).simplified();
}

void TstPrivacy::feit_data()
{
    QTest::addColumn<QStringList>("overeenkomst"); // every one of these in the agreement's section
    QTest::addColumn<QStringList>("readme");       // and every one of these in the README's
    QTest::addColumn<QString>("bron");             // a source file that must hold the last of them, if any
    auto rij = [](const char* naam, QStringList o, QStringList r, const char* bron = "") {
        QTest::newRow(naam) << o << r << QString::fromLatin1(bron);
    };
    rij("the name", {"naam", "klaslijst"}, {"name", "class list"});
    rij("each answer with its time", {"elk antwoord met de tijd"}, {"each answer with its time"});
    rij("sums and sessions", {"sommen", "sessies"}, {"sums", "sessions"});
    rij("the model's estimates", {"schattingen"}, {"estimates"});
    rij("per user, the path", {"per gebruiker", "~/.local/share/rekenuil/voortgang.sqlite"},
        {"per user", "~/.local/share/rekenuil/voortgang.sqlite"}, "platform/files/ProgramFolder.cpp");
    rij("beside the program", {"Data/voortgang.sqlite"}, {"Data/voortgang.sqlite"});
    rij("the class database, only when set up", {"alleen als", "klasdatabase", "PostgreSQL"},
        {"only when", "class database", "PostgreSQL"});
    rij("a hash of the machine id", {"hash", "/etc/machine-id"}, {"hash", "/etc/machine-id"},
        "voortgang/opslag/Computer.cpp");
    rij("never the password", {"wachtwoord gaat nooit mee"}, {"password never goes"});
    rij("who reads it", {"gebruikersaccount", "leerkracht", "alleen gegevens toevoegen"},
        {"account's user", "teacher's role", "may only add rows"});
    rij("how long", {"bewaren=N", "[voortgang]", "zonder die regel wordt niets"},
        {"bewaren=N", "[voortgang]", "nothing is removed"});
    rij("the class database's retention", {"--klas-opruimen"}, {"--klas-opruimen"}, "app/Opdrachtregel.cpp");
    rij("to see it", {"Ctrl+Shift+V", "--voortgang"}, {"--voortgang", "Ctrl+Shift+V"}, "game/Rekenscherm.cpp");
    rij("the CSV", {"Opslaan als CSV", "--export-voortgang"}, {"Opslaan als CSV", "--export-voortgang"},
        "app/Opdrachtregel.cpp");
    rij("the wipe", {"Gegevens van dit kind wissen…"}, {"Gegevens van dit kind wissen…"},
        "voortgang/venster/frmVoortgang.cpp");
    rij("a child off the class database", {"--klas-wis"}, {"--klas-wis"}, "app/Opdrachtregel.cpp");
}

void TstPrivacy::feit()
{
    QFETCH(QStringList, overeenkomst);
    QFETCH(QStringList, readme);
    QFETCH(QString, bron);
    for (const QString& woord : overeenkomst)
        QVERIFY2(overeenkomst_.contains(woord, Qt::CaseInsensitive), qPrintable(woord + " not in the agreement"));
    for (const QString& woord : readme)
        QVERIFY2(privacy_.contains(woord, Qt::CaseInsensitive), qPrintable(woord + " not in the README"));
    if (bron.isEmpty())
        return;
    // The program itself names it so: an option, a button, a file.
    QString woord = readme.last();
    if (woord.startsWith(QLatin1String("~/")))
        woord = woord.section(QLatin1Char('/'), -1);
    if (woord == QLatin1String("Ctrl+Shift+V"))
        woord = QStringLiteral("Qt::CTRL | Qt::SHIFT | Qt::Key_V");
    QVERIFY2(lees(bron).contains(woord), qPrintable(woord + " not in " + bron));
}

// The old text promised that nothing is sent; with a class database, rows are.
void TstPrivacy::geenBeloftesDieNietKloppen()
{
    const QString tekst = lees(QStringLiteral("assets/Data/Overeenkomst.txt"));
    QVERIFY(!tekst.contains(QStringLiteral("verstuurt geen gegevens")));
    QVERIFY(overeenkomst_.contains(QStringLiteral("Zonder klasdatabase verstuurt Reken-uil niets")));
    QVERIFY(privacy_.contains(QStringLiteral("Without a class database nothing leaves the computer")));
}

QTEST_GUILESS_MAIN(TstPrivacy)
#include "tst_privacy.moc"
