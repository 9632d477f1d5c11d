#include "Bron.h"
#include "CsvExport.h"
#include "KlasPartij.h"
#include "OpslagKit.h"
#include "PdfKit.h"
#include "Rapport.h"
#include "frmVoortgang.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <stdexcept>

// What the views read from a record that any tool can write: a row out of range is skipped and
// counted, never used; a row dated after today (a clock that was ahead) counts in "alles" alone; and a
// read that fails on the way ends with a line, not the program.
class TstLezer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void zinnen_data();
    void zinnen();
    void rijBuitenBereik_data();
    void rijBuitenBereik();
    void klokVooruit();
    void lezenMisluktNetjes();

private:
    QString kopie(QTemporaryDir& map) const;
    QTemporaryDir map_;
    QString schoon_;
    const QDate vandaag_{2024, 4, 15};
};

namespace {
const QString kolommen = QStringLiteral("tijd, speler, cijfers, kolom, plaats, onthouden_in, onthouden_uit, gegeven, "
                                        "juist, goed, ms, eerste, id, computer");

// ANNA's last first answer once more, a second later, with `kolom` set to `waarde` (SQL): as `sqlite3`
// would add it. `sleutel` gets its key as the store gives it back (empty for none).
bool voegToe(const QString& pad, const QString& kolom, const QString& waarde, QString* sleutel)
{
    *sleutel = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (kolom == QLatin1String("id"))
        *sleutel = waarde == QLatin1String("NULL") ? QString() : waarde.mid(1, waarde.size() - 2);
    QStringList uit;
    for (const QString& k : kolommen.split(QStringLiteral(", "))) {
        if (k == kolom)
            uit << waarde;
        else if (k == QLatin1String("tijd"))
            uit << QStringLiteral("tijd + 1000");
        else if (k == QLatin1String("id"))
            uit << QLatin1Char('\'') + *sleutel + QLatin1Char('\'');
        else
            uit << k;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gereedschap"));
    db.setDatabaseName(pad);
    bool goed = db.open() && QSqlQuery(db).exec(QStringLiteral("INSERT INTO antwoord (%1) SELECT %2 FROM antwoord"
                                                               " WHERE speler = 'ANNA' AND eerste = 1"
                                                               " ORDER BY tijd DESC LIMIT 1")
                                                    .arg(kolommen, uit.join(QStringLiteral(", "))));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("gereedschap"));
    return goed;
}

int regels(const QString& csv)
{
    QFile f(csv);
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("\r\n")) : -1;
}

// Every figure a parent sees, in one line, to compare two reads.
QString cijfers(const Overzicht& o)
{
    QStringList uit{o.laatstGespeeld.toString(Qt::ISODate), QString::number(o.sommen), QString::number(o.antwoorden),
                    QString::number(o.vergeten), QString::number(o.foutenMetOnthouden)};
    for (const Overzicht::Telling& t : o.soort.per)
        uit << t.tekst();
    for (const Overzicht::Soorten& w : o.voortgangPer)
        uit << w.zonderOnthouden().tekst() + QLatin1Char('/') + w.metOnthouden().tekst();
    for (int n : o.sommenPer)
        uit << QString::number(n);
    return uit.join(QLatin1Char('|'));
}

// A reader that fails on the way, as a driver or an allocation can.
class Breekt final : public Lezer {
public:
    Lijst kinderen(Tijdvakken::Periode, QDate) override { throw std::runtime_error("kapot"); }
    Overzicht kind(const QString&, Tijdvakken::Periode, QDate) override { throw std::bad_alloc(); }
    CsvExport::Uitkomst bewaar(const QString&, const QString&, CsvExport::Inhoud, const ::Periode&) override
    {
        throw 42;
    }
};
} // namespace

void TstLezer::initTestCase()
{
    schoon_ = map_.filePath(QStringLiteral("schoon.sqlite"));
    OpslagKit::zaai(schoon_, vandaag_);
}

QString TstLezer::kopie(QTemporaryDir& map) const
{
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    return QFile::copy(schoon_, pad) ? pad : QString();
}

void TstLezer::zinnen_data()
{
    QTest::addColumn<int>("overgeslagen");
    QTest::addColumn<int>("vooruit");
    QTest::addColumn<bool>("klas");
    QTest::addColumn<QString>("zin");
    QTest::newRow("niets") << 0 << 0 << true << QString();
    QTest::newRow("1 in de klas") << 1 << 0 << true
                                  << "1 antwoord in de klasdatabase kon niet gelezen worden en is overgeslagen.";
    QTest::newRow("2 hier") << 2 << 0 << false
                            << "2 antwoorden op deze computer konden niet gelezen worden en zijn overgeslagen.";
    QTest::newRow("klok 1, klas") << 0 << 1 << true
                                  << "De klok van een computer van de klas stond verkeerd bij 1 antwoord: het is "
                                     "gedateerd na vandaag en telt alleen mee bij Alles.";
    QTest::newRow("beide") << 1 << 4 << false
                           << "1 antwoord op deze computer kon niet gelezen worden en is overgeslagen. De klok van "
                              "deze computer stond verkeerd bij 4 antwoorden: ze zijn gedateerd na vandaag en tellen "
                              "alleen mee bij Alles.";
}

// One line for what the figures leave out, singular or plural, of this computer or the class.
void TstLezer::zinnen()
{
    QFETCH(int, overgeslagen);
    QFETCH(int, vooruit);
    QFETCH(bool, klas);
    QFETCH(QString, zin);
    QCOMPARE((Overzicht::Buiten{overgeslagen, vooruit}.zin(klas)), zin);
}

void TstLezer::rijBuitenBereik_data()
{
    QTest::addColumn<QString>("kolom");
    QTest::addColumn<QString>("waarde");
    // Whether the views count it as skipped: they read neither the digits per number, the place nor
    // the carry out (the index they read from has none of them); every export and the sender do.
    QTest::addColumn<bool>("inOverzicht");
    QTest::addColumn<bool>("inLog"); // an answer in range with a key that is no UUID: the sender alone sets it aside
    QTest::newRow("kolom 50") << "kolom"
                              << "50" << true << false;
    QTest::newRow("kolom 0") << "kolom"
                             << "0" << true << false;
    QTest::newRow("kolom -3") << "kolom"
                              << "-3" << true << false;
    QTest::newRow("kolom 2,5") << "kolom"
                               << "2.5" << true << false;
    QTest::newRow("kolom als tekst") << "kolom"
                                     << "'twee'" << true << false;
    QTest::newRow("kolom 5 bij 4 cijfers") << "kolom"
                                           << "5" << false << false;
    QTest::newRow("cijfers 2") << "cijfers"
                               << "2" << false << false;
    QTest::newRow("cijfers 60") << "cijfers"
                                << "60" << false << false;
    QTest::newRow("gegeven 10") << "gegeven"
                                << "10" << true << false;
    QTest::newRow("gegeven -1") << "gegeven"
                                << "-1" << true << false;
    QTest::newRow("juist 99") << "juist"
                              << "99" << true << false;
    QTest::newRow("goed 2") << "goed"
                            << "2" << true << false;
    QTest::newRow("eerste 7") << "eerste"
                              << "7" << true << false;
    QTest::newRow("onthouden_in 2") << "onthouden_in"
                                    << "2" << true << false;
    QTest::newRow("onthouden_in -1") << "onthouden_in"
                                     << "-1" << true << false;
    QTest::newRow("onthouden_uit 3") << "onthouden_uit"
                                     << "3" << false << false;
    QTest::newRow("ms negatief") << "ms"
                                 << "-5" << true << false;
    QTest::newRow("ms te groot") << "ms"
                                 << "9000000000000" << true << false;
    QTest::newRow("tijd negatief") << "tijd"
                                   << "-1" << true << false;
    QTest::newRow("tijd als tekst") << "tijd"
                                    << "'gisteren'" << true << false;
    QTest::newRow("tijd na het jaar 9999") << "tijd"
                                           << "9000000000000000000" << true << false;
    QTest::newRow("sleutel geen uuid") << "id"
                                       << "'geen-uuid'" << false << true;
    QTest::newRow("sleutel te kort") << "id"
                                     << "'0123-4567'" << false << true;
    QTest::newRow("geen sleutel") << "id"
                                  << "NULL" << false << true;
}

// One row out of range among a month of play: the figures are those without it, it is counted, the
// answer log leaves it out, and the sender sets it aside without holding up the others.
void TstLezer::rijBuitenBereik()
{
    QFETCH(QString, kolom);
    QFETCH(QString, waarde);
    QFETCH(bool, inOverzicht);
    QTemporaryDir map;
    const QString pad = kopie(map);
    QFETCH(bool, inLog);
    QString sleutel;
    QVERIFY(voegToe(pad, kolom, waarde, &sleutel));

    for (Tijdvakken::Periode p : Tijdvakken::perioden) {
        const Overzicht zonder = EigenLezer(schoon_).kind(QStringLiteral("ANNA"), p, vandaag_);
        const Overzicht met = EigenLezer(pad).kind(QStringLiteral("ANNA"), p, vandaag_);
        QVERIFY(met.gelezen);
        QCOMPARE(met.buiten.overgeslagen, inOverzicht ? 1 : 0);
        if (inOverzicht) {
            QCOMPARE(cijfers(met), cijfers(zonder));
            QCOMPARE(met.buiten.zin(false),
                     QStringLiteral("1 antwoord op deze computer kon niet gelezen worden en is overgeslagen."));
        }
        // The class's list, from the same tables.
        Opslag opslag(pad);
        QCOMPARE(opslag.open(Opslag::Modus::Lezen), Opslag::Staat::Ok);
        Overzicht::Buiten buiten;
        bool gelezen = false;
        const QList<Overzicht::Kind> klas = Overzicht::klas(opslag.db(), p, vandaag_, &gelezen, &buiten);
        QVERIFY(gelezen);
        QCOMPARE(buiten.overgeslagen, inOverzicht ? 1 : 0);
        QCOMPARE(klas.size(), 2);
        QCOMPARE(klas.at(0).speler, QStringLiteral("ANNA"));
        if (inOverzicht)
            for (int k = 0; k < Overzicht::soorten; ++k)
                QCOMPARE(klas.at(0).soort.per.at(k).tekst(), zonder.soort.per.at(k).tekst());
    }

    // The answer log leaves it out, whatever the column.
    const QString csvZonder = map.filePath(QStringLiteral("zonder.csv"));
    const QString csvMet = map.filePath(QStringLiteral("met.csv"));
    QVERIFY(CsvExport::logboek(schoon_, csvZonder).gelukt);
    QVERIFY(CsvExport::logboek(pad, csvMet).gelukt);
    QCOMPARE(regels(csvMet), regels(csvZonder) + (inLog ? 1 : 0));

    // The sender sets it aside by itself and takes every other row.
    const QStringList alle =
        OpslagKit::lees(pad, QStringLiteral("SELECT (SELECT COUNT(*) FROM antwoord) + (SELECT COUNT(*) FROM som)"));
    {
        Opslag opslag(pad);
        QCOMPARE(opslag.open(Opslag::Modus::Verzenden), Opslag::Staat::Ok);
        KlasPartij partij;
        QString fout;
        QVERIFY2(partij.lees(opslag.db(), 4000, 0, &fout), qPrintable(fout));
        QCOMPARE(partij.apart(), 1);
        QCOMPARE(QString::number(partij.aantal() + 1), alle.value(0));
        QVERIFY2(partij.merk(opslag.db(), &fout), qPrintable(fout));
    }
    QCOMPARE(OpslagKit::lees(pad, QStringLiteral("SELECT id FROM antwoord WHERE verzonden <> 1 UNION ALL"
                                                 " SELECT id FROM som WHERE verzonden <> 1")),
             QStringList{sleutel});
    QCOMPARE(OpslagKit::lees(pad, QStringLiteral("SELECT DISTINCT verzonden FROM antwoord WHERE verzonden <> 1")),
             QStringList{QString::number(KlasPartij::apartGezet)});
}

// A computer whose clock stood a year ahead: its answers are said, dated as the record has them, and
// counted in "alles" alone, never in a period that ends today.
void TstLezer::klokVooruit()
{
    QTemporaryDir map;
    const QString pad = kopie(map);
    const QDate later(2025, 4, 20);
    {
        Schrijver s(pad);
        const qint64 t = QDateTime(later, QTime(9, 0)).toMSecsSinceEpoch();
        for (int k = 0; k < 3; ++k)
            s.antwoord(OpslagKit::antwoord(QStringLiteral("ANNA"), t + 1000 * k, 1, true));
        s.som(OpgelosteSom{t + 5000, QStringLiteral("ANNA"), 4, 3, 0, 9000});
    }
    const QString klok = QStringLiteral("De klok van deze computer stond verkeerd bij 3 antwoorden: ze zijn gedateerd "
                                        "na vandaag en tellen alleen mee bij Alles.");
    for (Tijdvakken::Periode p : Tijdvakken::perioden) {
        const bool alles = p == Tijdvakken::Periode::Alles;
        const Overzicht zonder = EigenLezer(schoon_).kind(QStringLiteral("ANNA"), p, vandaag_);
        const Overzicht met = EigenLezer(pad).kind(QStringLiteral("ANNA"), p, vandaag_);
        QCOMPARE(met.laatstGespeeld, later);
        QCOMPARE(met.buiten.vooruit, 3);
        QCOMPARE(met.buiten.zin(false), klok);
        QCOMPARE(met.antwoorden, zonder.antwoorden + (alles ? 3 : 0));
        QCOMPARE(met.sommen, zonder.sommen + (alles ? 1 : 0));
        QCOMPARE(met.soort.zonderOnthouden().aantal, zonder.soort.zonderOnthouden().aantal + (alles ? 3 : 0));
        // The bars end today: which day the three were really given, no one can tell.
        QCOMPARE(met.van, zonder.van);
        QCOMPARE(met.weekIndeling.labels, zonder.weekIndeling.labels);
        for (int i = 0; i < zonder.voortgangPer.size(); ++i)
            QCOMPARE(met.voortgangPer.at(i).zonderOnthouden().tekst(),
                     zonder.voortgangPer.at(i).zonderOnthouden().tekst());
        QCOMPARE(met.sommenPer, zonder.sommenPer);

        // The exports take the period alike.
        const ::Periode bereik = Tijdvakken::bereik(p, vandaag_);
        QCOMPARE(bereik.tot, alles ? std::numeric_limits<qint64>::max() : Tijdvakken::begin(vandaag_.addDays(1)));
        const QString csvZonder = map.filePath(QStringLiteral("zonder.csv"));
        const QString csvMet = map.filePath(QStringLiteral("met.csv"));
        QVERIFY(CsvExport::logboek(schoon_, csvZonder, bereik).gelukt);
        QVERIFY(CsvExport::logboek(pad, csvMet, bereik).gelukt);
        QCOMPARE(regels(csvMet), regels(csvZonder) + (alles ? 3 : 0));

        // And the class's list.
        Opslag opslag(pad);
        QCOMPARE(opslag.open(Opslag::Modus::Lezen), Opslag::Staat::Ok);
        Overzicht::Buiten buiten;
        const QList<Overzicht::Kind> klas = Overzicht::klas(opslag.db(), p, vandaag_, nullptr, &buiten);
        QCOMPARE(buiten.vooruit, 3);
        QCOMPARE(klas.at(0).laatstGespeeld, later);
        QCOMPARE(klas.at(0).soort.zonderOnthouden().aantal, zonder.soort.zonderOnthouden().aantal + (alles ? 3 : 0));
    }

    // The view says both in its one line, with a row out of range besides.
    QString sleutel;
    QVERIFY(voegToe(pad, QStringLiteral("kolom"), QStringLiteral("50"), &sleutel));
    frmVoortgang v(pad, vandaag_, nullptr, KlasInstelling{});
    QCOMPARE(v.gekozen(), QStringLiteral("ANNA"));
    QCOMPARE(v.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
             QStringLiteral("1 antwoord op deze computer kon niet gelezen worden en is overgeslagen. ") + klok);
    QVERIFY(!v.findChild<QLabel*>(QStringLiteral("lblStatus"))->isHidden());

    // And so does the page, with the day the record names.
    PDFKIT_VEREIST();
    const QString pdf = map.filePath(QStringLiteral("anna.pdf"));
    const CsvExport::Uitkomst u = Rapport::schrijf(v.overzicht(), pdf, vandaag_);
    QVERIFY2(u.gelukt, qPrintable(u.melding));
    QString fout;
    const QString inhoud = PdfKit::tekst(pdf, &fout);
    QVERIFY2(fout.isEmpty(), qPrintable(fout));
    for (const QString& moet : {QStringLiteral("Laatst gespeeld op 20 april 2025."), klok})
        QVERIFY2(inhoud.contains(moet), qPrintable(moet + QStringLiteral(" not in: ") + inhoud));
}

// A reader that throws, on the thread that reads for the view: each question still gets its answer,
// as unread, and the program goes on.
void TstLezer::lezenMisluktNetjes()
{
    const std::unique_ptr<Bron> bron = Bron::klas(std::make_unique<Breekt>());
    QSignalSpy lijst(bron.get(), &Bron::kinderen);
    QSignalSpy kind(bron.get(), &Bron::kind);
    QSignalSpy bewaard(bron.get(), &Bron::bewaard);
    bron->vraagKinderen(Tijdvakken::Periode::DertigDagen, vandaag_);
    bron->vraagKind(QStringLiteral("ANNA"), Tijdvakken::Periode::DertigDagen, vandaag_);
    bron->vraagBewaren(QStringLiteral("x.csv"), QStringLiteral("ANNA"), CsvExport::Inhoud::Logboek, {});
    QTRY_COMPARE(bewaard.size(), 1);
    QCOMPARE(lijst.size(), 1);
    QCOMPARE(kind.size(), 1);
    const auto l = lijst.at(0).at(0).value<Lezer::Lijst>();
    QVERIFY(!l.gelezen);
    QCOMPARE(l.melding, QStringLiteral("De voortgang kan niet gelezen worden: het lezen is afgebroken."));
    QVERIFY(!kind.at(0).at(0).value<Overzicht>().gelezen);
    QCOMPARE(kind.at(0).at(0).value<Overzicht>().speler, QStringLiteral("ANNA"));
    QVERIFY(!bewaard.at(0).at(0).value<CsvExport::Uitkomst>().gelukt);
}

QTEST_MAIN(TstLezer)
#include "tst_lezer.moc"
