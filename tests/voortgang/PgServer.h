#pragma once

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// A PostgreSQL server of the test's own, through pgserver.sh beside this file: started in a
// temporary folder on a Unix socket, stopped, killed and started again as a test needs.
class PgServer {
public:
    // False when the server programs are not installed (`fout` says so) or it would not start.
    bool start(QString* fout)
    {
        QProcess p;
        p.start(skript(), {QStringLiteral("start")});
        p.waitForFinished(120000);
        ontbreekt_ = p.exitCode() == 77;
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            *fout = QStringLiteral("pgserver.sh start: %1 %2")
                        .arg(p.exitCode())
                        .arg(QString::fromLocal8Bit(p.readAllStandardError()));
            return false;
        }
        map_ = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        return true;
    }
    bool ontbreekt() const { return ontbreekt_; }
    ~PgServer()
    {
        if (!map_.isEmpty())
            doe(QStringLiteral("remove"));
    }
    bool doe(const QString& wat) { return QProcess::execute(skript(), {wat, map_}) == 0; }
    bool stop() { return doe(QStringLiteral("stop")); }
    bool kill() { return doe(QStringLiteral("kill")); }
    bool herstart() { return doe(QStringLiteral("start")); }
    // Every process of the server stopped (SIGSTOP) and on again: a frozen server.
    bool pauzeer() { return doe(QStringLiteral("pause")); }
    bool hervat() { return doe(QStringLiteral("resume")); }
    // Connections that wait for the (frozen) server to take them.
    int wachtrij() const
    {
        QProcess p;
        p.start(skript(), {QStringLiteral("queue"), map_});
        p.waitForFinished(10000);
        return p.readAllStandardOutput().trimmed().toInt();
    }
    // PgBouncer in transaction mode in front of the server, as a school runs it: its connection
    // string for the database "klas", or empty and why (`bouncerOntbreekt` when not installed).
    QString bouncer(QString* fout)
    {
        QProcess p;
        p.start(skript(), {QStringLiteral("bouncer"), map_});
        p.waitForFinished(30000);
        bouncerOntbreekt_ = p.exitCode() == 77;
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            *fout = QStringLiteral("pgserver.sh bouncer: %1 %2")
                        .arg(p.exitCode())
                        .arg(QString::fromLocal8Bit(p.readAllStandardError()));
            return {};
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    bool bouncerOntbreekt() const { return bouncerOntbreekt_; }
    QString map() const { return map_; }
    QString verbinding() const { return QStringLiteral("host=%1 dbname=klas user=rekenuil").arg(map_); }

    // One value from the server, on a connection of the test's own; "fout: ..." when it fails, empty
    // for a statement that returns no rows.
    QString waarde(const QString& sql, const QString& verbinding = QString())
    {
        const QString naam = QStringLiteral("toets");
        QString uit;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), naam);
            db.setConnectOptions(verbinding.isEmpty() ? this->verbinding() : verbinding);
            if (!db.open()) {
                uit = QStringLiteral("fout: ") + db.lastError().text();
            } else {
                QSqlQuery q(db);
                if (!q.exec(sql))
                    uit = QStringLiteral("fout: ") + q.lastError().text();
                else if (q.isSelect() && q.next())
                    uit = q.value(0).toString();
            }
        }
        sluit();
        return uit;
    }

private:
    static void sluit()
    {
        if (QSqlDatabase::contains(QStringLiteral("toets"))) {
            QSqlDatabase::database(QStringLiteral("toets"), false).close();
            QSqlDatabase::removeDatabase(QStringLiteral("toets"));
        }
    }
    static QString skript() { return QStringLiteral(REKENUIL_SOURCE_DIR "/tests/voortgang/pgserver.sh"); }
    QString map_;
    bool ontbreekt_ = false;
    bool bouncerOntbreekt_ = false;
};
