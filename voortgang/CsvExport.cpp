/*
 * Writes the recorded answers as CSV: a header row, then one row per answer, with CRLF line ends.
 * Both exports build the whole text in memory through rijen and hand it to bewaar only when
 * reading has succeeded, so a read error leaves the target file untouched. An Uitkomst travels
 * along, gathering the number of answers and, on failure, a message; gelukt is set at the very
 * end, once the file has been replaced.
 */
#include "CsvExport.h"

#include "Opslag.h"
#include "RegularFile.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstring>

namespace {
// Serves as the header row and as the SELECT list, so the order here is the order in the file. The
// loop in rijen counts on the time first, the name second and whole numbers after that, except at
// plaatsKolom, which must move along with "plaats".
const QStringList kolommen{"tijd",          "speler",  "cijfers", "kolom", "plaats", "onthouden_in",
                           "onthouden_uit", "gegeven", "juist",   "goed",  "ms",     "eerste"};

constexpr int plaatsKolom = 4;

void getal(QByteArray& uit, qint64 w)
{
    char buf[24];
    char* p = buf + sizeof buf;
    const bool negatief = w < 0;
    // Negating in unsigned arithmetic also holds for the lowest qint64, whose positive counterpart
    // does not fit in a qint64.
    quint64 u = negatief ? 0 - quint64(w) : quint64(w);
    // Digits are filled in from the back of the buffer; the do-while makes 0 come out as one
    // digit.
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (negatief)
        *--p = '-';
    uit.append(p, buf + sizeof buf - p);
}

void tweeCijfers(char* p, int w)
{
    // Holds for 0 to 99 only; callers split larger figures first.
    p[0] = char('0' + w / 10);
    p[1] = char('0' + w % 10);
}

// A time of the record as ISO 8601 in UTC with milliseconds, without asking QDateTime once per answer.
void tijdstip(QByteArray& uit, qint64 ms)
{
    constexpr qint64 perDag = 86400000;
    // Years 1 to 9999 in four digits; anything else is left to Qt.
    if (ms < -62135596800000LL || ms > 253402300799999LL) {
        uit += QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs).toLatin1();
        return;
    }
    qint64 dagen = ms / perDag, rest = ms % perDag;
    // Division rounds towards zero, so times before 1970 are shifted to a remainder within the
    // day: -1 ms becomes day -1 with 86399999 ms, the last millisecond of 1969.
    if (rest < 0) {
        rest += perDag;
        --dagen;
    }
    // The civil date of a day count (the proleptic Gregorian calendar, in eras of 400 years).
    const qint64 z = dagen + 719468;
    // Years are counted from 1 March, which puts the leap day at the end. For day 0, z is 719468,
    // era 4, doe 135080, yoe 369, doy 306 and mp 10, giving d 1 and m 1; January and February
    // belong to the next calendar year, so y is 369 + 1600 + 1 = 1970.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    const int y = int(yoe + era * 400 + (m <= 2));
    char buf[25] = "0000-00-00T00:00:00.000Z";
    tweeCijfers(buf, y / 100);
    tweeCijfers(buf + 2, y % 100);
    tweeCijfers(buf + 5, m);
    tweeCijfers(buf + 8, d);
    const int s = int(rest / 1000);
    tweeCijfers(buf + 11, s / 3600);
    tweeCijfers(buf + 14, s / 60 % 60);
    tweeCijfers(buf + 17, s % 60);
    const int milli = int(rest % 1000);
    buf[20] = char('0' + milli / 100);
    tweeCijfers(buf + 21, milli % 100);
    // The 25th byte is the terminating zero and stays out.
    uit.append(buf, 24);
}

QString waarom(const RegularFile::Replaced& r)
{
    switch (r.how) {
    case RegularFile::Replace::Link:
        return QStringLiteral("het is een symbolische koppeling");
    case RegularFile::Replace::NotRegular:
        return QStringLiteral("het is geen gewoon bestand");
    case RegularFile::Replace::Locked:
        return QStringLiteral("het bestand is alleen-lezen");
    case RegularFile::Replace::FolderLocked:
        return QStringLiteral("de map is alleen-lezen");
    default:
        return QString::fromLocal8Bit(std::strerror(r.error));
    }
}
} // namespace

QByteArray CsvExport::veld(const QString& tekst)
{
    const QByteArray utf8 = tekst.toUtf8();
    // Quotes are added only where a separator, quote or line break demands them: a"b becomes
    // "a""b".
    if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r'))
        return utf8;
    QByteArray uit = utf8;
    uit.replace('"', "\"\"");
    return '"' + uit + '"';
}

QByteArray CsvExport::regel(const QStringList& velden)
{
    QByteArray uit;
    for (qsizetype i = 0; i < velden.size(); ++i) {
        if (i > 0)
            uit += ',';
        uit += veld(velden.at(i));
    }
    return uit + "\r\n";
}

namespace {
// The answers of `db` after the header row; false, with `u.melding` set, when they could not be read.
bool rijen(QSqlDatabase db, const QString& volgorde, const QString& speler, QByteArray& csv, CsvExport::Uitkomst& u)
{
    QSqlQuery q(db);
    // Rows are read once from front to back, so the driver need not keep earlier ones.
    q.setForwardOnly(true);
    QStringList velden = kolommen;
    // The only text column but the name; its two values are known.
    velden[plaatsKolom] = QStringLiteral("plaats = 'boven'");
    // A null speler means all players, while an empty one still filters on the empty name.
    // volgorde goes into the SQL as it stands and must be a fixed list of columns, as both callers
    // pass.
    q.prepare(QStringLiteral("SELECT ") + velden.join(QStringLiteral(", ")) + QStringLiteral(" FROM antwoord") +
              (speler.isNull() ? QString() : QStringLiteral(" WHERE speler = ?")) + QStringLiteral(" ORDER BY ") +
              volgorde);
    if (!speler.isNull())
        q.addBindValue(speler);
    if (!q.exec()) {
        u.melding = QStringLiteral("de voortgang kan niet gelezen worden: ") + q.lastError().text();
        return false;
    }
    // Numbers go straight into the bytes, and a name is encoded once for all its answers in a row.
    QVariant naam;
    QByteArray naamCsv;
    while (q.next()) {
        tijdstip(csv, q.value(0).toLongLong());
        csv += ',';
        // Comparing with the previous row suffices: when players alternate, the name is just
        // encoded again.
        if (const QVariant s = q.value(1); s != naam) {
            naam = s;
            naamCsv = CsvExport::veld(s.toString());
        }
        csv += naamCsv;
        for (int i = 2; i < kolommen.size(); ++i) {
            csv += ',';
            if (i == plaatsKolom)
                csv += q.value(i).toBool() ? "boven" : "onder";
            else
                getal(csv, q.value(i).toLongLong());
        }
        csv += "\r\n";
        ++u.antwoorden;
    }
    // A damaged page ends the rows early; half a record is not written as if it were all.
    if (q.lastError().isValid()) {
        // Rows read so far remain in csv and in the count, so the caller must drop csv on false.
        u.melding = QStringLiteral("de voortgang kan niet gelezen worden: ") + q.lastError().text();
        return false;
    }
    return true;
}

CsvExport::Uitkomst bewaar(const QString& bestand, const QByteArray& csv, CsvExport::Uitkomst u)
{
    const RegularFile::Replaced r = RegularFile::replace(bestand, csv);
    if (r.how != RegularFile::Replace::Ok) {
        u.melding = bestand + QStringLiteral(" kan niet geschreven worden: ") + waarom(r);
        return u;
    }
    u.gelukt = true;
    return u;
}
} // namespace

CsvExport::Uitkomst CsvExport::exporteer(const QString& opslagPad, const QString& bestand, const QString& speler)
{
    Uitkomst u;
    QByteArray csv = regel(kolommen);
    Opslag opslag(opslagPad);
    const Opslag::Staat staat = opslag.open(Opslag::Modus::Lezen);
    // Geen is no error: the reading is skipped and the file gets its header row alone, with gelukt
    // true.
    if (staat != Opslag::Staat::Ok && staat != Opslag::Staat::Geen) {
        u.melding = QStringLiteral("de voortgang kan niet gelezen worden: ") + opslag.melding();
        return u;
    }
    // The rowid settles the order of answers with the same time, so that repeated exports agree.
    if (staat == Opslag::Staat::Ok && !rijen(opslag.db(), QStringLiteral("tijd, rowid"), speler, csv, u))
        return u;
    return bewaar(bestand, csv, u);
}

CsvExport::Uitkomst CsvExport::exporteerKlas(QSqlDatabase klas, const QString& bestand)
{
    Uitkomst u;
    QByteArray csv = regel(kolommen);
    if (!rijen(klas, QStringLiteral("tijd, computer, id"), QString(), csv, u))
        return u;
    return bewaar(bestand, csv, u);
}
