#include "Opslag.h"

#include "Computer.h"
#include "RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// SQLite's primary result codes for a file that is not (or no longer) a database.
constexpr int sqliteBusy = 5;
constexpr int sqliteCorrupt = 11;
constexpr int sqliteNotADb = 26;

int resultaatCode(const QSqlError& e)
{
    return e.nativeErrorCode().toInt() & 0xff;
}

// Every row carries a key made when it is recorded and the computer it came from, so that a class
// database can take it more than once and keep it once; `verzonden` marks what that database has.
const char* const schema4[] = {
    "CREATE TABLE IF NOT EXISTS antwoord (tijd INTEGER NOT NULL, speler TEXT NOT NULL, cijfers INTEGER NOT NULL,"
    " kolom INTEGER NOT NULL, plaats TEXT NOT NULL CHECK (plaats IN ('boven', 'onder')),"
    " onthouden_in INTEGER NOT NULL, onthouden_uit INTEGER NOT NULL, gegeven INTEGER NOT NULL,"
    " juist INTEGER NOT NULL, goed INTEGER NOT NULL, ms INTEGER NOT NULL, eerste INTEGER NOT NULL DEFAULT 1,"
    " id TEXT, computer TEXT, verzonden INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS som (tijd INTEGER NOT NULL, speler TEXT NOT NULL, cijfers INTEGER NOT NULL,"
    " punten INTEGER NOT NULL, fouten INTEGER NOT NULL, ms INTEGER NOT NULL,"
    " id TEXT, computer TEXT, verzonden INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS sessie (begin INTEGER NOT NULL, einde INTEGER, speler TEXT NOT NULL,"
    " cijfers INTEGER NOT NULL, id TEXT, computer TEXT, verzonden INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS antwoord_overzicht ON antwoord (speler, tijd, eerste, onthouden_in, kolom, goed, "
    "gegeven,"
    " juist, ms)",
    "CREATE INDEX IF NOT EXISTS som_speler_tijd ON som (speler, tijd)",
    "CREATE INDEX IF NOT EXISTS sessie_speler_begin ON sessie (speler, begin)",
    // The sender finds what waits without a pass over the whole record; sent rows leave these indexes.
    "CREATE INDEX IF NOT EXISTS antwoord_wacht ON antwoord (verzonden) WHERE verzonden = 0",
    "CREATE INDEX IF NOT EXISTS som_wacht ON som (verzonden) WHERE verzonden = 0",
    "CREATE INDEX IF NOT EXISTS sessie_wacht ON sessie (verzonden) WHERE verzonden = 0",
};

// The first schema did not mark first answers. A mark stays chosen until its right digit, so an
// answer that follows a wrong one of the same player in the same column and row continues that mark.
const char* const van1Naar2[] = {
    "ALTER TABLE antwoord ADD COLUMN eerste INTEGER NOT NULL DEFAULT 1",
    "CREATE INDEX IF NOT EXISTS antwoord_speler_tijd ON antwoord (speler, tijd)",
    "UPDATE antwoord SET eerste = 0 WHERE EXISTS (SELECT 1 FROM antwoord AS v WHERE v.speler = antwoord.speler"
    " AND v.tijd < antwoord.tijd AND v.goed = 0 AND v.kolom = antwoord.kolom AND v.plaats = antwoord.plaats"
    " AND v.tijd = (SELECT MAX(w.tijd) FROM antwoord AS w WHERE w.speler = antwoord.speler"
    " AND w.tijd < antwoord.tijd))",
};

// The parents' view reads a child's answers from the index alone, without a step into the table for
// each row: a child's rows lie on every page of the table when children take turns. The index begins
// with the player and the time, so it takes the old index's place.
const char* const van2Naar3[] = {
    "CREATE INDEX IF NOT EXISTS antwoord_overzicht ON antwoord (speler, tijd, eerste, onthouden_in, kolom, goed, "
    "gegeven,"
    " juist, ms)",
    "DROP INDEX IF EXISTS antwoord_speler_tijd",
};

// Rows recorded before keys existed get one now, a random version-4 UUID, and this computer as theirs.
const char* const nieuweSleutel =
    "lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)), 2) || '-'"
    " || substr('89ab', 1 + (abs(random()) % 4), 1) || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6)))";

bool van3Naar4(QSqlQuery& q, const QString& computer)
{
    for (const char* tabel : {"antwoord", "som", "sessie"}) {
        const QString t = QString::fromLatin1(tabel);
        // The first schema had no sessions; that table is made whole below.
        if (!q.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(t)))
            return false;
        const bool er = q.next();
        q.finish();
        if (!er)
            continue;
        for (const char* kolom : {"id TEXT", "computer TEXT", "verzonden INTEGER NOT NULL DEFAULT 0"})
            if (!q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t, QLatin1String(kolom))))
                return false;
        q.prepare(QStringLiteral("UPDATE %1 SET id = %2, computer = ?").arg(t, QLatin1String(nieuweSleutel)));
        q.addBindValue(computer);
        if (!q.exec())
            return false;
    }
    return true;
}

bool voerUit(QSqlQuery& q, const char* sql)
{
    return q.exec(QString::fromLatin1(sql));
}

// A new record is the family's own: readable by this user alone. O_EXCL refuses anything that
// appeared in its place meanwhile, a link included.
bool maakLeeg(const QString& pad)
{
    const int fd = ::open(QFile::encodeName(pad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return errno == EEXIST;
    ::close(fd);
    return true;
}

// What lies at a path, without following a link; st_mode 0 when nothing does.
struct stat kijk(const QString& pad)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pad).constData(), &st) != 0)
        st.st_mode = 0;
    return st;
}
} // namespace

Opslag::Opslag(const QString& pad) : pad_(pad)
{
    static std::atomic<int> teller{0};
    naam_ = QStringLiteral("voortgang-%1").arg(++teller);
}

Opslag::~Opslag()
{
    sluit();
}

QSqlDatabase Opslag::db() const
{
    return QSqlDatabase::database(naam_, false);
}

bool Opslag::isOpen() const
{
    return QSqlDatabase::contains(naam_) && db().isOpen();
}

void Opslag::sluit()
{
    if (!QSqlDatabase::contains(naam_))
        return;
    db().close();
    QSqlDatabase::removeDatabase(naam_);
}

Opslag::Staat Opslag::fout(Staat staat, const QString& melding)
{
    sluit();
    melding_ = melding;
    return staat;
}

Opslag::Staat Opslag::open(Modus modus)
{
    melding_.clear();
    apart_.clear();
    if (pad_.isEmpty())
        return fout(Staat::Mislukt, QStringLiteral("geen thuismap, dus geen plaats voor de voortgang"));
    const bool schrijven = modus != Modus::Lezen;
    const bool eigenaar = modus == Modus::Schrijven;
    // The journal files must obey the same rules as the record itself.
    for (const QString& p : {pad_, pad_ + QStringLiteral("-wal"), pad_ + QStringLiteral("-shm")}) {
        const struct stat st = kijk(p);
        if (S_ISLNK(st.st_mode))
            return fout(Staat::Link, p + QStringLiteral(" is een symbolische koppeling"));
        if (st.st_mode != 0 && !S_ISREG(st.st_mode))
            return fout(Staat::NietGewoon, p + QStringLiteral(" is geen gewoon bestand"));
    }
    if (!schrijven && kijk(pad_).st_mode == 0)
        return Staat::Geen;
    if (schrijven) {
        QDir().mkpath(QFileInfo(pad_).absolutePath());
        const RegularFile::Replaced mag = RegularFile::writable(pad_);
        if (mag.how == RegularFile::Replace::Locked)
            return fout(Staat::AlleenLezen, pad_ + QStringLiteral(" is alleen-lezen"));
        if (mag.how == RegularFile::Replace::FolderLocked)
            return fout(Staat::MapAlleenLezen, QFileInfo(pad_).absolutePath() + QStringLiteral(" is alleen-lezen"));
        if (mag.how != RegularFile::Replace::Ok || !maakLeeg(pad_))
            return fout(Staat::Mislukt, pad_ + QStringLiteral(": ") +
                                            QString::fromLocal8Bit(std::strerror(mag.error ? mag.error : errno)));
    }
    const struct stat voor = kijk(pad_);
    if (const Staat s = verbind(!schrijven); s != Staat::Ok)
        return s;
    // Whatever was opened must be the file that was looked at.
    const struct stat na = kijk(pad_);
    if (!S_ISREG(na.st_mode) || na.st_ino != voor.st_ino || na.st_dev != voor.st_dev)
        return fout(Staat::Link, pad_ + QStringLiteral(" werd tijdens het openen vervangen"));
    const Staat s = controleer(modus);
    if (s == Staat::Beschadigd && eigenaar)
        return zetApart();
    if (s != Staat::Ok || !eigenaar)
        return s;
    if (!maakSchema())
        return fout(Staat::Mislukt, pad_ + QStringLiteral(": ") + db().lastError().text());
    return Staat::Ok;
}

Opslag::Staat Opslag::verbind(bool alleenLezen)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return fout(Staat::Mislukt, QStringLiteral("Qt heeft geen SQLite-stuurprogramma (pakket libqt6sql6-sqlite)"));
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam_);
    d.setDatabaseName(pad_);
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2")
                            .arg(wachtMs)
                            .arg(alleenLezen ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    if (!d.open())
        return fout(Staat::Mislukt, pad_ + QStringLiteral(": ") + d.lastError().text());
    return Staat::Ok;
}

Opslag::Staat Opslag::controleer(Modus modus)
{
    QSqlQuery q(db());
    // quick_check reads every page once; the full check also compares every index with its table.
    // Reading looks at the schema alone: a whole pass over a large record would cost the parents'
    // view more than all its figures, and a damaged page met later is an error of that query.
    const char* const toets = modus == Modus::Schrijven ? "PRAGMA quick_check"
                                                        : "SELECT 'ok' WHERE (SELECT COUNT(*) FROM sqlite_master) >= 0";
    if (!voerUit(q, toets) || !q.next() || q.value(0).toString() != QLatin1String("ok")) {
        const int code = resultaatCode(q.lastError());
        if (q.isActive() || code == sqliteCorrupt || code == sqliteNotADb)
            return fout(Staat::Beschadigd, pad_ + QStringLiteral(" is beschadigd"));
        return fout(Staat::Mislukt, pad_ + QStringLiteral(": ") + q.lastError().text());
    }
    q.finish();
    if (!voerUit(q, "PRAGMA user_version") || !q.next())
        return fout(Staat::Mislukt, pad_ + QStringLiteral(": ") + q.lastError().text());
    // A newer program may read what it likes; its columns are not ours to fill.
    if (modus == Modus::Schrijven && q.value(0).toInt() > versie)
        return fout(Staat::Nieuwer, pad_ + QStringLiteral(" is van een nieuwere Reken-uil en blijft zoals het is"));
    // The sender marks rows in this schema only, once the writer has brought the record to it.
    if (modus == Modus::Verzenden && q.value(0).toInt() != versie)
        return fout(Staat::Mislukt, pad_ + QStringLiteral(" heeft niet het schema van deze Reken-uil"));
    return Staat::Ok;
}

Opslag::Staat Opslag::zetApart()
{
    const QString stempel = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString doel = pad_ + QStringLiteral(".beschadigd-") + stempel;
    for (int k = 2; kijk(doel).st_mode != 0; ++k)
        doel = pad_ + QStringLiteral(".beschadigd-%1-%2").arg(stempel).arg(k);
    if (::rename(QFile::encodeName(pad_).constData(), QFile::encodeName(doel).constData()) != 0)
        return fout(Staat::Mislukt, pad_ + QStringLiteral(" is beschadigd en kan niet opzij gezet worden"));
    // Its journal belongs to it, under the name SQLite would look for beside the new name.
    for (const char* bij : {"-wal", "-shm"}) {
        const QString p = pad_ + QLatin1String(bij);
        if (S_ISREG(kijk(p).st_mode))
            ::rename(QFile::encodeName(p).constData(), QFile::encodeName(doel + QLatin1String(bij)).constData());
    }
    const Staat opnieuw = open(Modus::Schrijven);
    apart_ = doel;
    if (opnieuw == Staat::Ok)
        melding_ = pad_ + QStringLiteral(" was beschadigd; opzij gezet als ") + QFileInfo(doel).fileName() +
                   QStringLiteral(", een nieuwe voortgang is begonnen");
    return opnieuw;
}

bool Opslag::maakSchema()
{
    QSqlQuery q(db());
    // Switching a new file to WAL does not wait for the lock of a second copy starting at the same
    // moment (SQLite answers "locked" at once), so it is tried again for as long as a lock is waited for.
    QElapsedTimer klok;
    klok.start();
    while (!(voerUit(q, "PRAGMA journal_mode=WAL") && q.next())) {
        if (resultaatCode(q.lastError()) != sqliteBusy || klok.elapsed() > wachtMs)
            return false;
        QThread::msleep(10);
    }
    if (q.value(0).toString() != QLatin1String("wal"))
        return false;
    q.finish();
    // In WAL mode a commit needs no sync of its own: a crash may lose the last answers, never the file.
    voerUit(q, "PRAGMA synchronous=NORMAL");
    // The version is read inside the transaction, so that two copies starting at once upgrade once.
    if (!voerUit(q, "BEGIN IMMEDIATE"))
        return false;
    bool goed = voerUit(q, "PRAGMA user_version") && q.next();
    const int oud = goed ? q.value(0).toInt() : 0;
    q.finish();
    if (goed && oud == 1)
        for (const char* sql : van1Naar2)
            goed = goed && voerUit(q, sql);
    if (goed && oud >= 1 && oud <= 2)
        for (const char* sql : van2Naar3)
            goed = goed && voerUit(q, sql);
    if (goed && oud >= 1 && oud <= 3)
        goed = van3Naar4(q, Computer::sleutel());
    if (goed && oud < versie) {
        for (const char* sql : schema4)
            goed = goed && voerUit(q, sql);
        goed = goed && q.exec(QStringLiteral("PRAGMA user_version=%1").arg(versie));
    }
    if (goed && voerUit(q, "COMMIT"))
        return true;
    QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
    return false;
}
