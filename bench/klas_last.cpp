// The class database under load and faults: a PostgreSQL server of its own (tests/voortgang/pgserver.sh),
// 30 simulated computers that each record an answer every 2 s into their own store and send it on,
// the server killed with SIGKILL and started again, later stopped for 60 s. At the end: rows
// recorded, rows on the server, lost and duplicate rows, the time from recording to the server's
// commit, and the server's CPU time. Every loop is bounded and the run stops by itself.
//
//   klas_last [--kort] [--computers N] [--max-verbindingen N] [--bouncer] [--stap MS] [--duur S]
//             [--rust MS] [--alleen-kill | --geen-storing]
// --kort: 90 s instead of 10 minutes, the server stopped for 20 s instead of 60 s.
// A school: --computers 200 --max-verbindingen 50 --geen-storing, directly or with --bouncer (PgBouncer
// in transaction mode in front of the server); a board: --computers 1000 --bouncer --alleen-kill.
// --stap: the time between one computer's answers (2000 ms); --rust: how long a sender keeps an idle
// connection (60000 ms, as in the game); "too many clients" counts the server's
// and PgBouncer's refusals of a connection, from their logs.
#include "KlasSchema.h"
#include "KlasZender.h"
#include "Vastlegging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {
const QString skript = QStringLiteral(REKENUIL_SOURCE_DIR "/tests/voortgang/pgserver.sh");

QString pg(const QStringList& args, int* code = nullptr)
{
    QProcess p;
    p.start(skript, args);
    p.waitForFinished(180000);
    if (code)
        *code = p.exitCode();
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// CPU seconds of the server: the postmaster, the backends it reaped, and those still running.
double serverCpu(const QString& map)
{
    QFile pidFile(map + QStringLiteral("/data/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray pid = pidFile.readLine().trimmed();
    const double tik = double(sysconf(_SC_CLK_TCK));
    auto velden = [](const QByteArray& pad) {
        QFile f(QString::fromLatin1(pad));
        if (!f.open(QIODevice::ReadOnly))
            return QList<QByteArray>();
        const QByteArray s = f.readAll();
        return s.mid(s.lastIndexOf(')') + 2).split(' '); // from field 3 on
    };
    const QList<QByteArray> v = velden("/proc/" + pid + "/stat");
    if (v.size() < 15)
        return 0;
    double ticks = v.at(11).toDouble() + v.at(12).toDouble() + v.at(13).toDouble() + v.at(14).toDouble();
    QProcess kinderen;
    kinderen.start(QStringLiteral("pgrep"), {QStringLiteral("-P"), QString::fromLatin1(pid)});
    kinderen.waitForFinished(5000);
    for (const QByteArray& k : kinderen.readAllStandardOutput().split('\n'))
        if (const QList<QByteArray> kv = velden("/proc/" + k.trimmed() + "/stat");
            !k.trimmed().isEmpty() && kv.size() > 12)
            ticks += kv.at(11).toDouble() + kv.at(12).toDouble();
    return ticks / tik;
}

QString waarde(const QString& verbinding, const QString& sql)
{
    QString uit;
    QString fout;
    if (KlasSchema::verbind(QStringLiteral("meting"), verbinding, &fout)) {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("meting"), false));
        if (q.exec(sql) && q.next())
            uit = q.value(0).toString();
    }
    KlasSchema::sluit(QStringLiteral("meting"));
    return uit;
}

// Connections refused for their number, in the server's log and PgBouncer's.
int teVeel(const QString& map)
{
    int n = 0;
    for (const QString& log : {QStringLiteral("/log"), QStringLiteral("/bouncer.log")}) {
        QFile f(map + log);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& regel : f.readAll().split('\n'))
            n += regel.contains("too many clients") || regel.contains("no more connections allowed");
    }
    return n;
}

double kwantiel(std::vector<qint64> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return double(v.at(std::min(v.size() - 1, size_t(p * double(v.size())))));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool kort = args.contains(QStringLiteral("--kort"));
    auto getal = [&args](const char* naam, int standaard, int min, int max) {
        const qsizetype i = args.indexOf(QLatin1String(naam));
        return i > 0 && i + 1 < args.size() ? std::clamp(args.at(i + 1).toInt(), min, max) : standaard;
    };
    const int computers = getal("--computers", 30, 1, 2000);
    const bool bouncer = args.contains(QStringLiteral("--bouncer"));
    const bool alleenKill = args.contains(QStringLiteral("--alleen-kill"));
    const bool geenStoring = args.contains(QStringLiteral("--geen-storing"));
    // pgserver.sh reads it at every start, the restarts too.
    qputenv("PG_MAX_CONNECTIONS", QByteArray::number(getal("--max-verbindingen", 100, 5, 1000)));
    const qint64 duurMs = qint64(getal("--duur", kort ? 90 : 600, 10, 3600)) * 1000;
    const qint64 stapMs = getal("--stap", 2000, 100, 60000);
    const int rustMs = getal("--rust", 60000, 0, 600000);
    const qint64 killOp = geenStoring ? duurMs * 10 : duurMs / 4;
    const qint64 stopOp = geenStoring || alleenKill ? duurMs * 10 : duurMs / 2, stopMs = kort ? 20000 : 60000;

    int code = 0;
    const QString map = pg({QStringLiteral("start")}, &code);
    if (code == 77) {
        std::printf("klas_last: the PostgreSQL server programs are not installed\n");
        return 0;
    }
    if (code != 0) {
        std::fprintf(stderr, "klas_last: pgserver.sh start failed\n");
        return 1;
    }
    const QString verbinding = pg({QStringLiteral("conninfo"), map});
    KlasSchema::maak(verbinding);
    // The computers' way to the server: directly, or through the pooler.
    const QString naarServer = bouncer ? pg({QStringLiteral("bouncer"), map}, &code) : verbinding;
    if (bouncer && (code != 0 || naarServer.isEmpty())) {
        std::fprintf(stderr, "klas_last: PgBouncer did not start\n");
        pg({QStringLiteral("remove"), map});
        return 1;
    }
    QTemporaryDir thuis;

    std::mutex m;
    std::vector<qint64> wachttijden, ongestoord; // all, and those recorded before the first fault
    std::vector<std::unique_ptr<Vastlegging>> schrijvers;
    const qint64 begin = QDateTime::currentMSecsSinceEpoch();
    for (int c = 0; c < computers; ++c) {
        const QString computer = QStringLiteral("sim-%1").arg(c, 4, 10, QLatin1Char('0'));
        KlasZender::Instelling klas;
        klas.verbinding = naarServer;
        klas.rustMs = rustMs;
        klas.bevestiging = [&m, &wachttijden, &ongestoord, grens = begin + killOp](const std::vector<qint64>& tijden,
                                                                                   qint64 vastgelegd) {
            std::lock_guard lock(m);
            for (qint64 t : tijden) {
                wachttijden.push_back(vastgelegd - t);
                if (t < grens)
                    ongestoord.push_back(vastgelegd - t);
            }
        };
        schrijvers.push_back(std::make_unique<Vastlegging>(
            thuis.filePath(computer + QStringLiteral("/voortgang.sqlite")), [](const QString&) {}, klas, computer));
    }

    double cpu = 0;
    int opgenomen = 0;
    bool gekilld = false, gestopt = false, herstart = false;
    std::vector<qint64> laatste(size_t(computers), 0);
    // Computer c records at c * 2 s / N + k * 2 s: one answer every 2 s each, spread over the 2 s.
    for (qint64 k = 0; k * stapMs < duurMs; ++k) {
        for (int c = 0; c < computers; ++c) {
            const qint64 moment = begin + k * stapMs + c * stapMs / computers;
            while (QDateTime::currentMSecsSinceEpoch() < moment)
                QThread::msleep(std::max<qint64>(1, moment - QDateTime::currentMSecsSinceEpoch()));
            Antwoord a;
            a.tijd = std::max(QDateTime::currentMSecsSinceEpoch(), laatste[size_t(c)] + 1);
            laatste[size_t(c)] = a.tijd;
            a.speler = QStringLiteral("KIND%1").arg(c);
            a.cijfers = 4;
            a.kolom = int(k % 4) + 1;
            a.onthoudenIn = k % 3 == 0;
            a.juist = int(k % 10);
            a.gegeven = int((k * 7) % 10);
            a.goed = a.gegeven == a.juist;
            a.ms = 1500;
            schrijvers[size_t(c)]->antwoord(a);
            ++opgenomen;
        }
        const qint64 verstreken = QDateTime::currentMSecsSinceEpoch() - begin;
        if (!gekilld && verstreken >= killOp) {
            cpu += serverCpu(map);
            pg({QStringLiteral("kill"), map});
            std::printf("%6.1f s: server killed (SIGKILL), started again\n", double(verstreken) / 1000);
            pg({QStringLiteral("start"), map});
            gekilld = true;
        }
        if (!gestopt && verstreken >= stopOp) {
            cpu += serverCpu(map);
            pg({QStringLiteral("stop"), map});
            std::printf("%6.1f s: server stopped for %lld s\n", double(verstreken) / 1000, stopMs / 1000);
            gestopt = true;
        }
        if (gestopt && !herstart && verstreken >= stopOp + stopMs) {
            pg({QStringLiteral("start"), map});
            std::printf("%6.1f s: server started again\n", double(verstreken) / 1000);
            herstart = true;
        }
        std::fflush(stdout);
    }
    if (!herstart)
        pg({QStringLiteral("start"), map});
    // Whatever still waits goes after at most one pause of 30 s.
    const qint64 einde = QDateTime::currentMSecsSinceEpoch() + 90000;
    while (QDateTime::currentMSecsSinceEpoch() < einde &&
           waarde(verbinding, QStringLiteral("SELECT COUNT(*) FROM antwoord")).toInt() < opgenomen)
        QThread::msleep(500);
    schrijvers.clear();
    cpu += serverCpu(map);

    const int opServer = waarde(verbinding, QStringLiteral("SELECT COUNT(*) FROM antwoord")).toInt();
    const int uniek =
        waarde(verbinding, QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT computer, tijd FROM antwoord) AS u"))
            .toInt();
    std::printf("\n| what | value |\n|---|---|\n");
    std::printf("| simulated computers | %d, one answer every %.1f s each, %s |\n", computers, double(stapMs) / 1000,
                bouncer ? "through PgBouncer (transaction mode)" : "directly");
    std::printf("| server max_connections | %s |\n| idle connection kept | %d ms |\n",
                qgetenv("PG_MAX_CONNECTIONS").constData(), rustMs);
    std::printf("| faults | %s |\n", geenStoring  ? "none"
                                     : alleenKill ? "server killed and restarted once"
                                                  : "server killed, later stopped");
    std::printf("| run | %lld s |\n", duurMs / 1000);
    std::printf("| rows recorded | %d |\n| rows on the server | %d |\n", opgenomen, opServer);
    std::printf("| lost | %d |\n| duplicates | %d |\n", std::max(0, opgenomen - uniek), opServer - uniek);
    std::printf("| recording to commit, p50 | %.0f ms |\n| recording to commit, p99 | %.0f ms |\n",
                kwantiel(wachttijden, 0.5), kwantiel(wachttijden, 0.99));
    std::printf("| recording to commit, max | %.0f ms |\n", kwantiel(wachttijden, 1.0));
    std::printf("| the same before the first fault, p50 / p99 | %.0f / %.0f ms |\n", kwantiel(ongestoord, 0.5),
                kwantiel(ongestoord, 0.99));
    std::printf("| server CPU | %.1f s over the run (%.2f %% of one core) |\n", cpu,
                100.0 * cpu / (double(QDateTime::currentMSecsSinceEpoch() - begin) / 1000));
    std::printf("| \"too many clients\" refusals | %d |\n", teVeel(map));
    pg({QStringLiteral("remove"), map});
    return opgenomen == uniek && opServer == uniek ? 0 : 1;
}
