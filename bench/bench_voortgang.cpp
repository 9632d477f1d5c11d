// The learning record: what an answer costs the game's thread, what it costs on disk, how long the
// parents' view takes to open and draw one child as the record grows, and the CSV export.
#include "CsvExport.h"
#include "OefenStart.h"
#include "Opslag.h"
#include "Overzicht.h"
#include "Schrijver.h"
#include "frmVoortgang.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {
QTemporaryDir& map()
{
    static QTemporaryDir dir;
    return dir;
}

Antwoord voorbeeld(qint64 tijd, int k)
{
    Antwoord a;
    a.tijd = tijd;
    a.speler = QStringLiteral("ANNA");
    a.cijfers = 4;
    a.kolom = k % 4 + 1;
    a.boven = k % 2 == 0;
    a.onthoudenIn = k % 3 == 0;
    a.onthoudenUit = k % 5 == 0;
    a.gegeven = k % 9 + 1;
    a.juist = (k + 2) % 9 + 1;
    a.goed = k % 4 != 0;
    a.ms = 1500 + k % 3000;
    return a;
}

// A record of `antwoorden` answers by `kinderen` children over the last 60 days, one sum per four
// answers, written in one transaction. Made once per size and kept for the run.
QString gevuld(int antwoorden, int kinderen)
{
    static std::map<std::pair<int, int>, QString> klaar;
    const auto sleutel = std::make_pair(antwoorden, kinderen);
    if (auto it = klaar.find(sleutel); it != klaar.end())
        return it->second;
    const QString pad = map().filePath(QStringLiteral("gevuld-%1-%2.sqlite").arg(antwoorden).arg(kinderen));
    {
        Opslag opslag(pad);
        if (opslag.open(Opslag::Modus::Schrijven) != Opslag::Staat::Ok)
            return {};
        QSqlDatabase db = opslag.db();
        db.transaction();
        QSqlQuery a(db), s(db);
        a.prepare(QStringLiteral("INSERT INTO antwoord (tijd, speler, cijfers, kolom, plaats, onthouden_in,"
                                 " onthouden_uit, gegeven, juist, goed, ms, eerste)"
                                 " VALUES (?, ?, 4, ?, ?, ?, ?, ?, ?, ?, ?, 1)"));
        s.prepare(
            QStringLiteral("INSERT INTO som (tijd, speler, cijfers, punten, fouten, ms) VALUES (?, ?, 4, ?, ?, ?)"));
        QRandomGenerator rnd(17);
        const qint64 nu = QDateTime::currentMSecsSinceEpoch();
        const qint64 span = 60LL * 24 * 3600 * 1000;
        QStringList namen;
        for (int k = 0; k < kinderen; ++k)
            namen << QStringLiteral("KIND %1").arg(k);
        for (int i = 0; i < antwoorden; ++i) {
            // Oldest first, as they are recorded; the children take turns.
            const qint64 tijd = nu - span + span * i / antwoorden;
            const QString& speler = namen[i % kinderen];
            const int juist = int(rnd.bounded(1, 10));
            const bool goed = rnd.bounded(4) != 0;
            int v = 0;
            for (const QVariant& w :
                 {QVariant(tijd), QVariant(speler), QVariant(int(rnd.bounded(1, 5))),
                  QVariant(rnd.bounded(2) ? QStringLiteral("boven") : QStringLiteral("onder")),
                  QVariant(int(rnd.bounded(2))), QVariant(int(rnd.bounded(2))), QVariant(goed ? juist : juist % 9 + 1),
                  QVariant(juist), QVariant(int(goed)), QVariant(int(rnd.bounded(500, 8000)))})
                a.bindValue(v++, w);
            a.exec();
            if (i % 4 == 3) {
                s.bindValue(0, tijd);
                s.bindValue(1, speler);
                s.bindValue(2, i / 4);
                s.bindValue(3, int(rnd.bounded(3)));
                s.bindValue(4, int(rnd.bounded(10000, 60000)));
                s.exec();
            }
        }
        db.commit();
    }
    klaar[sleutel] = pad;
    return pad;
}

// The record of `antwoorden` answers by `kinderen` (the benchmark's first two arguments), opened for
// reading, and the child who played last in `kind`; nothing when it could not be made.
std::unique_ptr<Opslag> geopend(benchmark::State& state, QString& kind)
{
    const QString pad = gevuld(int(state.range(0)), int(state.range(1)));
    auto opslag = std::make_unique<Opslag>(pad);
    if (pad.isEmpty() || opslag->open(Opslag::Modus::Lezen) != Opslag::Staat::Ok) {
        state.SkipWithError("could not fill the record");
        return nullptr;
    }
    kind = Overzicht::spelers(opslag->db()).value(0).speler;
    return opslag;
}

// The game's part of one answer: filling it in and handing it to the writer, which writes it on
// its own thread meanwhile.
void BM_AntwoordOpnemen(benchmark::State& state)
{
    const QString pad = map().filePath(QStringLiteral("opnemen.sqlite"));
    Schrijver schrijver(pad);
    qint64 tijd = QDateTime::currentMSecsSinceEpoch();
    int k = 0;
    for (auto _ : state)
        schrijver.antwoord(voorbeeld(++tijd, ++k));
    schrijver.wachtTotGeschreven();
    if (!schrijver.neemtOp())
        state.SkipWithError("the record could not be written");
}
BENCHMARK(BM_AntwoordOpnemen)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The file's growth per answer, written by the program's own writer (WAL folded back in).
void BM_BytesPerAntwoord(benchmark::State& state)
{
    const int aantal = int(state.range(0));
    for (auto _ : state) {
        const QString pad = map().filePath(QStringLiteral("bytes-%1.sqlite").arg(aantal));
        QFile::remove(pad);
        qint64 tijd = QDateTime::currentMSecsSinceEpoch();
        {
            Schrijver schrijver(pad);
            for (int k = 0; k < aantal; ++k)
                schrijver.antwoord(voorbeeld(++tijd, k));
        }
        {
            Opslag opslag(pad);
            opslag.open(Opslag::Modus::Lezen);
            QSqlQuery(opslag.db()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        state.counters["bytes_per_antwoord"] = double(QFileInfo(pad).size()) / aantal;
    }
}
BENCHMARK(BM_BytesPerAntwoord)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The parents' view for the child who played last, as the program opens it (at the last 30 days):
// reading the record and drawing every chart.
void BM_OverzichtOpenen(benchmark::State& state)
{
    const QString pad = gevuld(int(state.range(0)), int(state.range(1)));
    if (pad.isEmpty()) {
        state.SkipWithError("could not fill the record");
        return;
    }
    for (auto _ : state) {
        frmVoortgang venster(pad, QDate::currentDate(), nullptr, QString());
        venster.show();
        if (venster.gekozen().isEmpty()) {
            state.SkipWithError("no child chosen");
            return;
        }
        const QPixmap beeld = venster.grab();
        benchmark::DoNotOptimize(beeld.cacheKey());
    }
    state.counters["antwoorden_kind"] = double(state.range(0)) / double(state.range(1));
}
BENCHMARK(BM_OverzichtOpenen)
    ->ArgNames({"antwoorden", "kinderen"})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Args({1000000, 10})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// A period picked in the open view: the list of children and the child read for that period, and
// the view drawn again. Opening the view is not timed; it is a wait of its own, measured above.
void BM_PeriodeKiezen(benchmark::State& state)
{
    const QString pad = gevuld(int(state.range(0)), int(state.range(1)));
    if (pad.isEmpty()) {
        state.SkipWithError("could not fill the record");
        return;
    }
    const auto periode = Tijdvakken::Periode(state.range(2));
    for (auto _ : state) {
        state.PauseTiming();
        auto venster = std::make_unique<frmVoortgang>(pad, QDate::currentDate(), nullptr, QString());
        venster->show();
        const QPixmap eerst = venster->grab();
        benchmark::DoNotOptimize(eerst.cacheKey());
        state.ResumeTiming();
        venster->zetPeriode(periode);
        if (venster->gekozen().isEmpty()) {
            state.SkipWithError("no child chosen");
            return;
        }
        const QPixmap beeld = venster->grab();
        benchmark::DoNotOptimize(beeld.cacheKey());
        state.PauseTiming();
        venster.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeriodeKiezen)
    ->ArgNames({"antwoorden", "kinderen", "periode"})
    ->Args({100000, 1, int(Tijdvakken::Periode::Alles)})
    ->Args({100000, 1, int(Tijdvakken::Periode::DezeWeek)})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The reading part of the view alone: the figures of the child who played last, without a widget.
void BM_OverzichtLezen(benchmark::State& state)
{
    QString kind;
    const std::unique_ptr<Opslag> opslag = geopend(state, kind);
    if (!opslag)
        return;
    const auto periode = Tijdvakken::Periode(state.range(2));
    for (auto _ : state) {
        const Overzicht o = Overzicht::lees(opslag->db(), kind, periode, QDate::currentDate());
        benchmark::DoNotOptimize(o.vergeten);
    }
}
BENCHMARK(BM_OverzichtLezen)
    ->ArgNames({"antwoorden", "kinderen", "periode"})
    ->Args({100000, 1, int(Tijdvakken::Periode::DertigDagen)})
    ->Args({100000, 1, int(Tijdvakken::Periode::Alles)})
    ->Args({1000000, 10, int(Tijdvakken::Periode::DertigDagen)})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The model of one child learned again from the child's whole record, as every start of the game
// (on a thread of its own) and the parents' view do: nothing of it is stored beside the answers.
void BM_ModelUitRecord(benchmark::State& state)
{
    QString kind;
    const std::unique_ptr<Opslag> opslag = geopend(state, kind);
    if (!opslag)
        return;
    for (auto _ : state) {
        const OefenStart::Gelezen g = OefenStart::lees(opslag->db(), kind);
        if (!g.gelezen) {
            state.SkipWithError("the record could not be read");
            return;
        }
        benchmark::DoNotOptimize(g.leerling.model.kans(0));
    }
    state.counters["antwoorden_kind"] = double(state.range(0)) / double(state.range(1));
}
BENCHMARK(BM_ModelUitRecord)
    ->ArgNames({"antwoorden", "kinderen"})
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Args({1000000, 10})
    ->Iterations(5)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

// rekenuil --export-voortgang of the largest record.
void BM_CsvExport(benchmark::State& state)
{
    const QString pad = gevuld(int(state.range(0)), 1);
    const QString csv = map().filePath(QStringLiteral("voortgang.csv"));
    for (auto _ : state) {
        const CsvExport::Uitkomst u = CsvExport::logboek(pad, csv);
        if (!u.gelukt || u.antwoorden != state.range(0)) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(csv).size());
}
BENCHMARK(BM_CsvExport)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The class summary of the largest record: one line per child, counted by the database.
void BM_CsvSamenvatting(benchmark::State& state)
{
    const QString pad = gevuld(int(state.range(0)), 10);
    const QString csv = map().filePath(QStringLiteral("samenvatting.csv"));
    for (auto _ : state) {
        const CsvExport::Uitkomst u = CsvExport::samenvatting(pad, csv);
        if (!u.gelukt || u.antwoorden != state.range(0)) {
            state.SkipWithError("the summary failed");
            return;
        }
    }
}
BENCHMARK(BM_CsvSamenvatting)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
