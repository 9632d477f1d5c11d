// rekenuil --rapport-klas: the class's page made from the class database on a server of the test's
// own, read back as text; and the plain answers where there is no class database to read.
#include "KlasKit.h"
#include "PdfKit.h"
#include "Tijdvakken.h"

#include <QDateTime>
#include <QProcess>

// QObject comes first among the bases, as moc requires; `map_` comes from KlasKit.
class TstRapportKlas : public QObject, KlasKit {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void klasPagina();
    void zonderKlas_data();
    void zonderKlas();

private:
    // The program with only `klas` as its class database (none when null), in a home of its own.
    QProcess* start(const QString& klas, const QString& pdf)
    {
        // Owned by the test object, so callers do not delete it. They must wait for it themselves,
        // as this returns right after the start.
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed first, so that a value in the tester's own environment cannot reach the row that
        // sets none.
        env.remove(QStringLiteral("REKENUIL_KLAS"));
        if (!klas.isNull())
            env.insert(QStringLiteral("REKENUIL_KLAS"), klas);
        env.insert(QStringLiteral("HOME"), thuis_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), thuis_.path());
        // A folder this test never makes, so no system-wide settings are picked up from there.
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), thuis_.filePath(QStringLiteral("systeem")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), thuis_.path());
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(REKENUIL_PROGRAM), {QStringLiteral("--rapport-klas"), pdf});
        return p;
    }
    // Answers of `speler` an hour ago on computer `computer`, `goed` of them right, sent to `klas`.
    void speel(const QString& klas, const QString& computer, const QString& speler, int n, int goed)
    {
        const QString pad = map_.filePath(computer + QStringLiteral("/voortgang.sqlite"));
        const qint64 tijd = QDateTime::currentMSecsSinceEpoch() - 3600 * 1000;
        {
            // The block ends the writer's life before the sender opens the same store, after
            // waiting until the queued answers are written.
            Schrijver s(
                pad, [](const QString& regel) { QFAIL(qPrintable(regel)); }, Schrijver::Haken{}, computer);
            // The first `goed` answers are right: with 12 and 9, numbers 0 to 8 are right and 9 to
            // 11 wrong, which gives the sum below 3 mistakes.
            for (int i = 0; i < n; ++i)
                s.antwoord(OpslagKit::antwoord(speler, tijd + 1000 * i, 1, i < goed));
            s.som(OpgelosteSom{tijd + 1000 * n, speler, 4, 5, n - goed, 9000});
            s.wachtTotGeschreven();
        }
        KlasZender::Instelling i = instelling();
        i.verbinding = klas;
        KlasZender z(pad, i, {});
        QCOMPARE(stuurAlles(z), KlasZender::Uitkomst::Niets);
    }
    QTemporaryDir thuis_;
};

void TstRapportKlas::initTestCase()
{
    QVERIFY(thuis_.isValid());
    KLASKIT_START();
}

void TstRapportKlas::klasPagina()
{
    PDFKIT_VEREIST();
    const QString klas = nieuweKlas(QStringLiteral("klas_pagina"));
    // The two children play on different computers, each with its own store, so the page must
    // bring together what both sent.
    speel(klas, QStringLiteral("pc-1"), QStringLiteral("ZOË"), 12, 9);
    speel(klas, QStringLiteral("pc-2"), QStringLiteral("BRAM"), 3, 3);
    const QString pdf = map_.filePath(QStringLiteral("klas.pdf"));
    QProcess* p = start(klas, pdf);
    QVERIFY(p->waitForFinished(60000));
    QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());

    // Keeps a copy of the page for a look by eye when the variable names a path; QFile::copy does
    // not overwrite, so an older copy there stays.
    if (qEnvironmentVariableIsSet("KLAS_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("KLAS_PDF"));
    QString fout;
    const QString inhoud = PdfKit::tekst(pdf, &fout);
    QVERIFY2(fout.isEmpty(), qPrintable(fout));
    const QDate vandaag = QDate::currentDate();
    // The period counts today as one of its thirty days, hence 29 days back: on 15 April it starts
    // on 17 March.
    for (const QString& moet : {QStringLiteral("ZOË"), QStringLiteral("BRAM"),
                                QStringLiteral("Periode: %1, van %2 tot en met %3.")
                                    .arg(Tijdvakken::naam(Tijdvakken::Periode::DertigDagen),
                                         Tijdvakken::datum(vandaag.addDays(-29)), Tijdvakken::datum(vandaag)),
                                // 9 of 12 right, and three answers too few to tell.
                                QStringLiteral("75 % · 12"), QStringLiteral("te weinig · 3"),
                                QStringLiteral("Gemaakt op ") + Tijdvakken::datum(vandaag)})
        QVERIFY2(inhoud.contains(moet), qPrintable(moet + QStringLiteral(" not in: ") + inhoud));
    QCOMPARE(PdfKit::paginas(pdf), 1);
}

void TstRapportKlas::zonderKlas_data()
{
    QTest::addColumn<QString>("klas");
    QTest::addColumn<QString>("zin");
    QTest::newRow("none set") << QString() << QStringLiteral("rekenuil: er is geen klasdatabase ingesteld");
    // A host that begins with a slash is a socket folder to libpq; this one does not exist, so
    // connecting fails without any network.
    QTest::newRow("server away") << QStringLiteral("host=%1/weg dbname=klas").arg(thuis_.path())
                                 << QStringLiteral("rekenuil: De klasdatabase is nu niet bereikbaar.");
}

// One Dutch line and status 1, and no page.
void TstRapportKlas::zonderKlas()
{
    QFETCH(QString, klas);
    QFETCH(QString, zin);
    // The page of klasPagina() goes under map_, so a file found here could only come from the run
    // below.
    const QString pdf = thuis_.filePath(QStringLiteral("klas.pdf"));
    QProcess* p = start(klas, pdf);
    QVERIFY(p->waitForFinished(60000));
    QCOMPARE(p->exitCode(), 1);
    const QStringList regels = QString::fromLocal8Bit(p->readAllStandardError()).split(QLatin1Char('\n'));
    // Other lines may stand on standard error too, so one line that begins with the sentence is
    // enough.
    QVERIFY2(std::any_of(regels.begin(), regels.end(), [&zin](const QString& r) { return r.startsWith(zin); }),
             qPrintable(regels.join(QLatin1Char('|'))));
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(TstRapportKlas)
#include "tst_rapportklas.moc"
