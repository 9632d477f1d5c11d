#include "Configuratie.h"
#include "KlasKit.h"
#include "KlasVerbinding.h"
#include "PgVerbinding.h"
#include "frmVoortgang.h"

#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using OpslagKit::antwoord;

// The outbox: what the local store holds goes to a real PostgreSQL server exactly once, whatever
// breaks off a batch.
class TstKlasZender : public QObject, KlasKit {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void uitbus_data();
    void uitbus();
    void programmaGekilld_data();
    void programmaGekilld();
    void sessies();
    void nieuwerSchema();
    void tweeComputersEenKlas();
    void alleenToevoegen();
    void lerarenOverzicht();
    void serverOnbereikbaar();
};

void TstKlasZender::initTestCase()
{
    KLASKIT_START();
}

enum class Breuk { Geen, VoorCommit, NaCommit, DubbelePartij, ServerWeg, ServerGekilld, ServerHerstart };
Q_DECLARE_METATYPE(Breuk)
Q_DECLARE_METATYPE(KlasZender::Uitkomst)

void TstKlasZender::uitbus_data()
{
    QTest::addColumn<Breuk>("breuk");
    // What the first pass ends in, and what the server and the store then hold of the 7 + 1 rows
    // (a batch: 3 answers and the sum).
    QTest::addColumn<KlasZender::Uitkomst>("eerst");
    QTest::addColumn<int>("opServer");
    QTest::addColumn<int>("wachtend");
    using U = KlasZender::Uitkomst;
    QTest::newRow("gewoon") << Breuk::Geen << U::Niets << 8 << 0;
    // The program killed before the server committed: nothing there, everything still waits.
    QTest::newRow("programma weg voor commit") << Breuk::VoorCommit << U::Afgebroken << 0 << 8;
    // Killed after the commit, before marking: the batch goes again and the server keeps it once.
    QTest::newRow("programma weg na commit") << Breuk::NaCommit << U::Afgebroken << 4 << 8;
    // Everything sent, then the store's marks lost (a backup put back): all goes again, once on the server.
    QTest::newRow("dubbele partij") << Breuk::DubbelePartij << U::Niets << 8 << 0;
    QTest::newRow("server weg") << Breuk::ServerWeg << U::Onbereikbaar << 0 << 8;
    QTest::newRow("server gekilld tijdens partij") << Breuk::ServerGekilld << U::Onbereikbaar << 0 << 8;
    QTest::newRow("server opnieuw gestart") << Breuk::ServerHerstart << U::Onbereikbaar << 4 << 4;
}

void TstKlasZender::uitbus()
{
    QFETCH(Breuk, breuk);
    QFETCH(KlasZender::Uitkomst, eerst);
    QFETCH(int, opServer);
    QFETCH(int, wachtend);
    const QString computer = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString pad = neemOp(computer, QStringLiteral("ANNA"), 7);
    QCOMPARE(wacht(pad), QStringLiteral("8"));
    {
        KlasZender z(pad, instelling(), {});
        if (breuk == Breuk::VoorCommit || breuk == Breuk::NaCommit)
            z.zetOnderbreking([breuk](KlasZender::Fase f) {
                return f != (breuk == Breuk::VoorCommit ? KlasZender::Fase::Ingevoegd : KlasZender::Fase::Vastgelegd);
            });
        if (breuk == Breuk::ServerGekilld)
            z.zetOnderbreking(
                [this](KlasZender::Fase f) { return f != KlasZender::Fase::Ingevoegd || server_.kill(); });
        if (breuk == Breuk::ServerWeg)
            QVERIFY(server_.stop());
        if (breuk == Breuk::ServerHerstart) {
            // One batch over a connection that the restart then breaks.
            QCOMPARE(z.stuur(), KlasZender::Uitkomst::Verzonden);
            QVERIFY(server_.stop());
            QVERIFY(server_.herstart());
        }
        QCOMPARE(stuurAlles(z), eerst);
        if (breuk == Breuk::ServerWeg || breuk == Breuk::ServerGekilld)
            QVERIFY(server_.herstart());
        QCOMPARE(telServer(computer), QString::number(opServer));
        QCOMPARE(wacht(pad), QString::number(wachtend));
        if (breuk == Breuk::DubbelePartij) {
            Opslag o(pad);
            QCOMPARE(o.open(Opslag::Modus::Schrijven), Opslag::Staat::Ok);
            QVERIFY(QSqlQuery(o.db()).exec(QStringLiteral("UPDATE antwoord SET verzonden = 0")));
            QVERIFY(QSqlQuery(o.db()).exec(QStringLiteral("UPDATE som SET verzonden = 0")));
        }
    }
    // The next start sends what waits, and the server holds every row exactly once.
    KlasZender opnieuw(pad, instelling(), {});
    QCOMPARE(stuurAlles(opnieuw), KlasZender::Uitkomst::Niets);
    QCOMPARE(wacht(pad), QStringLiteral("0"));
    QCOMPARE(telServer(computer), QStringLiteral("8"));
    QCOMPARE(
        server_.waarde(
            QStringLiteral("SELECT COUNT(DISTINCT (tijd, kolom)) FROM antwoord WHERE computer = '%1'").arg(computer)),
        QStringLiteral("7"));
}

void TstKlasZender::programmaGekilld_data()
{
    QTest::addColumn<QString>("fase");
    QTest::addColumn<int>("opServer"); // of the 5 answers, right after the kill
    QTest::newRow("before the commit") << "ingevoegd" << 0;
    QTest::newRow("after the commit, before marking") << "vastgelegd" << 5;
}

void TstKlasZender::programmaGekilld()
{
    QFETCH(QString, fase);
    QFETCH(int, opServer);
    // The program itself killed with SIGKILL in the middle of a batch.
    const QString pad = map_.filePath(QStringLiteral("gekilld-%1/voortgang.sqlite").arg(fase));
    QProcess p;
    p.start(QStringLiteral(KLAS_AFBREKER), {pad, server_.verbinding(), fase});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    const QString computer = QStringLiteral("afbreker-") + fase;
    QCOMPARE(telServer(computer), QString::number(opServer));
    QCOMPARE(wacht(pad), QStringLiteral("5"));
    // The next start sends them, and the server has each once.
    KlasZender z(pad, instelling(), {});
    QCOMPARE(stuurAlles(z), KlasZender::Uitkomst::Niets);
    QCOMPARE(telServer(computer), QStringLiteral("5"));
    QCOMPARE(wacht(pad), QStringLiteral("0"));
}

void TstKlasZender::sessies()
{
    const QString pad = map_.filePath(QStringLiteral("sessies/voortgang.sqlite"));
    {
        Schrijver s(pad, {}, Schrijver::Haken{}, QStringLiteral("sessies"));
        s.sessieEinde(s.sessieBegin(100, QStringLiteral("ANNA"), 3), 200);
        s.sessieBegin(300, QStringLiteral("BOB"), 4); // left open, as by a killed program
        s.sessieBegin(400, QStringLiteral("CAS"), 5);
        s.wachtTotGeschreven();
    }
    auto sessies = [this] {
        return server_.waarde(QStringLiteral("SELECT string_agg(speler || ':' || COALESCE(einde::text, '-'), ' ' "
                                             "ORDER BY begin) FROM sessie WHERE computer = 'sessies'"));
    };
    // While this run's sessions are open (the last two rows), only the ended one goes.
    KlasZender::Instelling i = instelling();
    i.sessieGrens = 0;
    KlasZender z(pad, i, {});
    QCOMPARE(stuurAlles(z), KlasZender::Uitkomst::Niets);
    QCOMPARE(sessies(), QStringLiteral("ANNA:200"));
    // At the next start they are an earlier run's, and go as they are.
    i.sessieGrens = 3;
    KlasZender later(pad, i, {});
    QCOMPARE(stuurAlles(later), KlasZender::Uitkomst::Niets);
    QCOMPARE(sessies(), QStringLiteral("ANNA:200 BOB:- CAS:-"));
}

void TstKlasZender::nieuwerSchema()
{
    // A database of its own, with a schema from a newer program.
    QCOMPARE(server_.waarde(QStringLiteral("CREATE DATABASE nieuwer")), QString());
    const QString verbinding =
        server_.verbinding().replace(QStringLiteral("dbname=klas"), QStringLiteral("dbname=nieuwer"));
    QCOMPARE(server_.waarde(QStringLiteral("CREATE TABLE klas_schema (versie integer NOT NULL)"), verbinding),
             QString());
    QCOMPARE(
        server_.waarde(QStringLiteral("INSERT INTO klas_schema VALUES (%1)").arg(KlasSchema::versie + 1), verbinding),
        QString());
    {
        PgVerbinding v;
        QVERIFY2(v.open(KlasVerbinding::ontleed(verbinding).opties, 5), qPrintable(v.fout().tekst));
        const KlasSchema::Uitkomst u = KlasSchema::zorgVoor(v);
        QCOMPARE(u.staat, KlasSchema::Staat::Nieuwer);
        QVERIFY(u.melding.contains(QStringLiteral("nieuwere Reken-uil")));
    }
    QCOMPARE(KlasSchema::maak(verbinding).staat, KlasSchema::Staat::Nieuwer);
    // Left alone: no table of ours was made.
    QCOMPARE(server_.waarde(QStringLiteral("SELECT to_regclass('antwoord') IS NULL"), verbinding),
             QStringLiteral("true"));
    const QString pad = neemOp(QStringLiteral("nieuwer"), QStringLiteral("ANNA"), 2);
    KlasZender::Instelling i = instelling();
    i.verbinding = verbinding;
    KlasZender z(pad, i, {});
    QCOMPARE(z.stuur(), KlasZender::Uitkomst::Nieuwer);
    QCOMPARE(wacht(pad), QStringLiteral("3"));
}

void TstKlasZender::tweeComputersEenKlas()
{
    // Two copies of the program, each with its own store, record into one class on their own threads.
    QStringList meldingen;
    std::mutex m;
    auto melder = [&](const QString& regel) {
        std::lock_guard lock(m);
        meldingen << regel;
    };
    const QString a = map_.filePath(QStringLiteral("thuis-a/voortgang.sqlite"));
    const QString b = map_.filePath(QStringLiteral("thuis-b/voortgang.sqlite"));
    {
        Vastlegging sa(a, melder, instelling(50), QStringLiteral("computer-a"));
        Vastlegging sb(b, melder, instelling(50), QStringLiteral("computer-b"));
        for (int i = 0; i < 20; ++i) {
            sa.antwoord(antwoord(QStringLiteral("DAAN"), 5000 + i));
            sb.antwoord(antwoord(QStringLiteral("EVA"), 5000 + i, 2, false, true));
        }
        QTRY_COMPARE_WITH_TIMEOUT(server_.waarde(QStringLiteral(
                                      "SELECT COUNT(*) FROM antwoord WHERE computer IN ('computer-a', 'computer-b')")),
                                  QStringLiteral("40"), 30000);
    }
    QCOMPARE(meldingen, QStringList());
    QCOMPARE(server_.waarde(QStringLiteral("SELECT string_agg(DISTINCT speler, ' ') FROM antwoord WHERE computer IN"
                                           " ('computer-a', 'computer-b')")),
             QStringLiteral("DAAN EVA"));
    QCOMPARE(wacht(a), QStringLiteral("0"));
    QCOMPARE(wacht(b), QStringLiteral("0"));
}

void TstKlasZender::alleenToevoegen()
{
    // The README's grant: a computer whose role may only add rows sends all the same.
    QCOMPARE(KlasSchema::maak(server_.verbinding()).staat, KlasSchema::Staat::Ok);
    QCOMPARE(server_.waarde(QStringLiteral("CREATE ROLE klas4b LOGIN")), QString());
    QCOMPARE(server_.waarde(QStringLiteral("GRANT INSERT ON antwoord, som, sessie TO klas4b")), QString());
    KlasZender::Instelling i = instelling();
    i.verbinding += QStringLiteral(" user=klas4b");
    const QString pad = neemOp(QStringLiteral("alleen-toevoegen"), QStringLiteral("FENNA"), 4);
    KlasZender z(pad, i, {});
    QCOMPARE(stuurAlles(z), KlasZender::Uitkomst::Niets);
    QCOMPARE(telServer(QStringLiteral("alleen-toevoegen")), QStringLiteral("5"));
}

namespace {
QStringList regels(const QTreeWidget* t)
{
    QStringList uit;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = t->topLevelItem(i);
        uit << r->text(0) + QLatin1Char('|') + r->text(3) + QLatin1Char('|') + r->text(4);
    }
    return uit;
}
} // namespace

void TstKlasZender::lerarenOverzicht()
{
    // A class of its own, read by a teacher whose role may only read.
    const QString klas = nieuweKlas(QStringLiteral("klas5a"));
    const QString a = map_.filePath(QStringLiteral("leraar-a/voortgang.sqlite"));
    const QString b = map_.filePath(QStringLiteral("leraar-b/voortgang.sqlite"));
    const qint64 nu = QDateTime::currentMSecsSinceEpoch() - 3600000;
    {
        KlasZender::Instelling i = instelling(50);
        i.verbinding = klas;
        Vastlegging sa(a, {}, i, QStringLiteral("leraar-a"));
        Vastlegging sb(b, {}, i, QStringLiteral("leraar-b"));
        // LEVI: without a carry 9 of 12 first answers right, with one 10 of 10; MILA: 10 of 10, and 3 of 12.
        for (int k = 0; k < 12; ++k) {
            sa.antwoord(antwoord(QStringLiteral("LEVI"), nu + k, 1, k % 4 != 0, false));
            sb.antwoord(antwoord(QStringLiteral("MILA"), nu + k, 2, k % 4 == 0, true));
        }
        for (int k = 0; k < 10; ++k) {
            sa.antwoord(antwoord(QStringLiteral("LEVI"), nu + 20 + k, 2, true, true));
            sb.antwoord(antwoord(QStringLiteral("MILA"), nu + 20 + k, 1, true, false));
        }
        Antwoord vervolg = antwoord(QStringLiteral("MILA"), nu + 40, 2, true, true);
        vervolg.eerste = false; // the right digit after a wrong one is no first answer
        sb.antwoord(vervolg);
        QTRY_COMPARE_WITH_TIMEOUT(server_.waarde(QStringLiteral("SELECT COUNT(*) FROM antwoord"), klas),
                                  QStringLiteral("45"), 30000);
    }
    QCOMPARE(server_.waarde(QStringLiteral("CREATE ROLE juf5a LOGIN")), QString());
    QCOMPARE(server_.waarde(QStringLiteral("GRANT SELECT ON antwoord, som, sessie TO juf5a"), klas), QString());

    frmVoortgang v(a, QDate::currentDate(), nullptr, KlasInstelling{klas + QStringLiteral(" user=juf5a"), {}});
    // The server answers on the view's own worker: the window is there before it does.
    QTRY_VERIFY(v.vanKlas());
    auto* tabel = v.findChild<QTreeWidget*>(QStringLiteral("tblKlas"));
    QVERIFY(tabel && !tabel->isHidden());
    QVERIFY(v.findChild<QListWidget*>(QStringLiteral("lstKinderen"))->isHidden());
    QCOMPARE(regels(tabel), (QStringList{"LEVI|75 % · 12|100 % · 10", "MILA|100 % · 10|25 % · 12"}));
    // Sorted by a click on a column's head.
    v.show();
    QHeaderView* kop = tabel->header();
    auto klik = [&](int kolom) {
        QTest::mouseClick(kop->viewport(), Qt::LeftButton, {},
                          QPoint(kop->sectionViewportPosition(kolom) + 5, kop->height() / 2));
    };
    klik(4);
    QCOMPARE(regels(tabel).first(), QStringLiteral("MILA|100 % · 10|25 % · 12"));
    klik(3);
    QCOMPARE(regels(tabel).first(), QStringLiteral("LEVI|75 % · 12|100 % · 10"));
    // A child's charts come from the server: MILA played on the other computer.
    tabel->setCurrentItem(tabel->findItems(QStringLiteral("MILA"), Qt::MatchExactly).value(0));
    QCOMPARE(v.gekozen(), QStringLiteral("MILA"));
    QTRY_COMPARE(v.overzicht().speler, QStringLiteral("MILA"));
    QCOMPARE(v.overzicht().soort.metOnthouden().aantal, 12);
    QCOMPARE(v.overzicht().soort.metOnthouden().goed, 3);
    QCOMPARE(v.overzicht().soort.zonderOnthouden().aantal, 10);
    // The whole class as CSV.
    const QString csv = map_.filePath(QStringLiteral("klas5a.csv"));
    v.kiesBestand = [&csv](const QString&) { return csv; };
    v.findChild<QPushButton*>(QStringLiteral("cmdCsv"))->click();
    QTRY_VERIFY(v.findChild<QLabel*>(QStringLiteral("lblStatus"))->text().contains(QStringLiteral("bewaard")));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> inhoud = f.readAll().split('\n');
    QCOMPARE(inhoud.size(), 1 + 45 + 1); // the header, the answers, and after the last line break
    // Every answer of both children, each once.
    int levi = 0, mila = 0;
    for (const QByteArray& regel : inhoud.mid(1, 45)) {
        levi += regel.contains("LEVI");
        mila += regel.contains("MILA");
    }
    QCOMPARE(levi + mila, 45);
    QVERIFY(levi > 0 && mila > 0);
    QVERIFY(v.findChild<QPushButton*>(QStringLiteral("cmdWissen"))->isHidden());
}

void TstKlasZender::serverOnbereikbaar()
{
    const QString pad = neemOp(QStringLiteral("onbereikbaar"), QStringLiteral("NOAH"), 2);
    frmVoortgang v(pad, QDate::currentDate(), nullptr,
                   KlasInstelling{QStringLiteral("host=%1/weg dbname=klas").arg(map_.path()), {}});
    QVERIFY(!v.vanKlas());
    QTRY_VERIFY(v.findChild<QLabel*>(QStringLiteral("lblBron"))->text().contains(QStringLiteral("niet bereikbaar")));
    // This computer's own record instead.
    auto* lijst = v.findChild<QListWidget*>(QStringLiteral("lstKinderen"));
    QVERIFY(!lijst->isHidden());
    QCOMPARE(lijst->count(), 1);
    QCOMPARE(lijst->item(0)->text(), QStringLiteral("NOAH"));

    // A configuration that cannot be used says so in the view too, and never shows a password.
    QProcessEnvironment env;
    env.insert(QStringLiteral("REKENUIL_KLAS"), QStringLiteral("host=school user=klas4b password=geheim"));
    frmVoortgang geweigerd(pad, QDate::currentDate(), nullptr, KlasInstelling::uit(Configuratie::lees({}, {}, env)));
    QVERIFY(!geweigerd.vanKlas());
    const QString bron = geweigerd.findChild<QLabel*>(QStringLiteral("lblBron"))->text();
    QVERIFY2(bron.contains(QStringLiteral("~/.pgpass")) && !bron.contains(QStringLiteral("geheim")), qPrintable(bron));
    QCOMPARE(geweigerd.findChild<QListWidget*>(QStringLiteral("lstKinderen"))->count(), 1);
}

QTEST_MAIN(TstKlasZender)
#include "tst_klaszender.moc"
