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
constexpr int sqlitePerm = 3;
constexpr int sqliteBusy = 5;
constexpr int sqliteLocked = 6;
constexpr int sqliteReadOnly = 8;
constexpr int sqliteIoErr = 10;
constexpr int sqliteCorrupt = 11;
constexpr int sqliteFull = 13;
constexpr int sqliteCantOpen = 14;
constexpr int sqliteAuth = 23;
constexpr int sqliteNotADb = 26;

int resultaatCode(const QSqlError& e)
{
    return e.nativeErrorCode().toInt() & 0xff;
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

Opslag::Staat Opslag::fout(Staat staat, const QString& melding, const QString& detail)
{
    sluit();
    melding_ = melding;
    detail_ = detail;
    return staat;
}

Opslag::Staat Opslag::fout(const QSqlError& e)
{
    return fout(isBezet(e) ? Staat::Bezet : Staat::Mislukt, pad_ + QStringLiteral(": ") + reden(e), e.text());
}

bool Opslag::isBezet(const QSqlError& e)
{
    const int code = resultaatCode(e);
    return code == sqliteBusy || code == sqliteLocked;
}

QString Opslag::bezet()
{
    return QStringLiteral("het bestand is bezet door een ander programma");
}

QString Opslag::reden(const QSqlError& e)
{
    switch (resultaatCode(e)) {
    case sqliteBusy:
    case sqliteLocked:
        return bezet();
    case sqliteFull:
        return QStringLiteral("de schijf is vol");
    case sqlitePerm:
    case sqliteReadOnly:
    case sqliteAuth:
        return QStringLiteral("er is geen toestemming om het bestand te schrijven");
    case sqliteCorrupt:
    case sqliteNotADb:
        return QStringLiteral("het bestand is beschadigd");
    case sqliteIoErr:
        return QStringLiteral("de schijf gaf een fout bij het lezen of schrijven");
    case sqliteCantOpen:
        return QStringLiteral("het bestand kan niet geopend worden");
    default:
        return QStringLiteral("het bestand kon niet gebruikt worden");
    }
}

Opslag::Staat Opslag::open(Modus modus)
{
    melding_.clear();
    detail_.clear();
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
    // Reading and wiping make nothing where nothing is.
    if ((!schrijven || modus == Modus::Wissen) && kijk(pad_).st_mode == 0)
        return Staat::Geen;
    if (schrijven) {
        QDir().mkpath(QFileInfo(pad_).absolutePath());
        const RegularFile::Replaced mag = RegularFile::writable(pad_);
        if (mag.how == RegularFile::Replace::Locked)
            return fout(Staat::AlleenLezen, pad_ + QStringLiteral(" is alleen-lezen"));
        if (mag.how == RegularFile::Replace::FolderLocked)
            return fout(Staat::MapAlleenLezen, QFileInfo(pad_).absolutePath() + QStringLiteral(" is alleen-lezen"));
        if (mag.how != RegularFile::Replace::Ok || !maakLeeg(pad_)) {
            const int fout = mag.error ? mag.error : errno;
            const QString zin = fout == ENOSPC   ? QStringLiteral("de schijf is vol")
                                : fout == EACCES ? QStringLiteral("er is geen toestemming om het bestand te maken")
                                                 : QStringLiteral("het bestand kan niet gemaakt worden");
            return this->fout(Staat::Mislukt, pad_ + QStringLiteral(": ") + zin,
                              QString::fromLocal8Bit(std::strerror(fout)));
        }
    }
    const struct stat voor = kijk(pad_);
    if (const Staat s = verbind(!schrijven); s != Staat::Ok)
        return s;
    // Whatever was opened must be the file that was looked at.
    const struct stat na = kijk(pad_);
    if (!S_ISREG(na.st_mode) || na.st_ino != voor.st_ino || na.st_dev != voor.st_dev)
        return fout(Staat::Link, pad_ + QStringLiteral(" werd tijdens het openen vervangen"));
    const Staat s = controleer(modus);
    if ((s == Staat::Beschadigd || s == Staat::Vreemd) && eigenaar)
        return zetApart(s);
    if (s != Staat::Ok || !eigenaar)
        return s;
    QSqlError e;
    if (!maakSchema(e))
        return fout(e);
    return Staat::Ok;
}

Opslag::Staat Opslag::verbind(bool alleenLezen)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return fout(Staat::Mislukt, QStringLiteral("Qt heeft geen SQLite-stuurprogramma (pakket libqt6sql6-sqlite)"));
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam_);
    d.setDatabaseName(pad_);
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2")
                            .arg(wachtMs_)
                            .arg(alleenLezen ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    if (!d.open())
        return fout(d.lastError());
    return Staat::Ok;
}

Opslag::Staat Opslag::controleer(Modus modus)
{
    QSqlQuery q(db());
    // quick_check reads every page once; the full check also compares every index with its table.
    // Reading looks at the schema alone: a whole pass over a large record would cost the parents'
    // view more than all its figures, and a damaged page met later is an error of that query.
    const char* const toets = modus == Modus::Schrijven || modus == Modus::Wissen
                                  ? "PRAGMA quick_check"
                                  : "SELECT 'ok' WHERE (SELECT COUNT(*) FROM sqlite_master) >= 0";
    if (!voerUit(q, toets) || !q.next() || q.value(0).toString() != QLatin1String("ok")) {
        const int code = resultaatCode(q.lastError());
        if (q.isActive() || code == sqliteCorrupt || code == sqliteNotADb)
            return fout(Staat::Beschadigd, pad_ + QStringLiteral(" is beschadigd"), q.lastError().text());
        return fout(q.lastError());
    }
    q.finish();
    // The version and the tables are read in one transaction: a second copy that makes the schema
    // meanwhile is seen either not at all or whole, never as tables without a version.
    if (!voerUit(q, "BEGIN"))
        return fout(q.lastError());
    if (!voerUit(q, "PRAGMA user_version") || !q.next()) {
        const QSqlError e = q.lastError();
        QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
        return fout(e);
    }
    const int gevonden = q.value(0).toInt();
    q.finish();
    const bool ons = gevonden > versie || OpslagSchema::isOns(db(), gevonden);
    voerUit(q, "COMMIT");
    // A newer program may read what it likes; its columns are not ours to fill.
    if ((modus == Modus::Schrijven || modus == Modus::Wissen) && gevonden > versie)
        return fout(Staat::Nieuwer, pad_ + QStringLiteral(" is van een nieuwere Reken-uil en blijft zoals het is"));
    if (!ons)
        return fout(Staat::Vreemd, pad_ + QStringLiteral(" is geen voortgang van Reken-uil en blijft zoals het is"));
    // The sender marks rows in this schema only, once the writer has brought the record to it.
    if (modus == Modus::Verzenden && gevonden != versie)
        return fout(Staat::Mislukt, pad_ + QStringLiteral(" heeft niet het schema van deze Reken-uil"));
    return Staat::Ok;
}

Opslag::Staat Opslag::zetApart(Staat waarom)
{
    const bool vreemd = waarom == Staat::Vreemd;
    const QString wat = vreemd ? QStringLiteral(" is geen voortgang van Reken-uil") : QStringLiteral(" was beschadigd");
    const QString stempel = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString basis = pad_ + (vreemd ? QStringLiteral(".vreemd-") : QStringLiteral(".beschadigd-")) + stempel;
    QString doel = basis;
    for (int k = 2; kijk(doel).st_mode != 0; ++k)
        doel = basis + QStringLiteral("-%1").arg(k);
    if (::rename(QFile::encodeName(pad_).constData(), QFile::encodeName(doel).constData()) != 0)
        return fout(Staat::Mislukt, pad_ + wat + QStringLiteral(" en kan niet opzij gezet worden"),
                    QString::fromLocal8Bit(std::strerror(errno)));
    // Its journal belongs to it, under the name SQLite would look for beside the new name.
    for (const char* bij : {"-wal", "-shm"}) {
        const QString p = pad_ + QLatin1String(bij);
        if (S_ISREG(kijk(p).st_mode))
            ::rename(QFile::encodeName(p).constData(), QFile::encodeName(doel + QLatin1String(bij)).constData());
    }
    const Staat opnieuw = open(Modus::Schrijven);
    apart_ = doel;
    if (opnieuw == Staat::Ok)
        melding_ = pad_ + wat + QStringLiteral("; opzij gezet als ") + QFileInfo(doel).fileName() +
                   QStringLiteral(", een nieuwe voortgang is begonnen");
    return opnieuw;
}

bool Opslag::maakSchema(QSqlError& e)
{
    QSqlQuery q(db());
    // Switching a new file to WAL does not wait for the lock of a second copy starting at the same
    // moment (SQLite answers "locked" at once), so it is tried again for as long as a lock is waited for.
    QElapsedTimer klok;
    klok.start();
    while (!(voerUit(q, "PRAGMA journal_mode=WAL") && q.next())) {
        if (resultaatCode(q.lastError()) != sqliteBusy || klok.elapsed() > wachtMs_) {
            e = q.lastError();
            return false;
        }
        QThread::msleep(10);
    }
    if (q.value(0).toString() != QLatin1String("wal")) {
        e = QSqlError(QStringLiteral("journal_mode"), q.value(0).toString());
        return false;
    }
    q.finish();
    // In WAL mode a commit needs no sync of its own: a crash may lose the last answers, never the file.
    voerUit(q, "PRAGMA synchronous=NORMAL");
    // The version is read inside the transaction, so that two copies starting at once upgrade once.
    if (!voerUit(q, "BEGIN IMMEDIATE")) {
        e = q.lastError();
        return false;
    }
    bool goed = voerUit(q, "PRAGMA user_version") && q.next();
    const int oud = goed ? q.value(0).toInt() : 0;
    q.finish();
    goed = goed && OpslagSchema::werkBij(q, oud, Computer::sleutel());
    if (goed && voerUit(q, "COMMIT"))
        return true;
    e = q.lastError();
    QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
    return false;
}
