#include "CsvVorm.h"

#include <QDateTime>

#include <algorithm>

namespace {
void tweeCijfers(char* p, int w)
{
    p[0] = char('0' + w / 10);
    p[1] = char('0' + w % 10);
}

// Tenths as "w,t": the sign, the whole part and one decimal.
void tienden(QByteArray& uit, qint64 t)
{
    if (t < 0) {
        uit += '-';
        t = -t;
    }
    CsvVorm::getal(uit, t / 10);
    uit += ',';
    uit += char('0' + t % 10);
}

constexpr qint64 perDag = 86400000;
constexpr qint64 perKwartier = 900000;
} // namespace

namespace {
// Embeddings, overrides, isolates and direction marks: they turn the text after them round too.
bool keertOm(char16_t u)
{
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F || u == 0x061C;
}

bool stuurteken(char16_t u)
{
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7F;
}

// What no field holds raw: a NUL or other control character ends or garbles a cell in some programs
// and shows as U+FFFD, a direction override is left out.
QString zonderStuurtekens(const QString& tekst)
{
    if (std::none_of(tekst.begin(), tekst.end(),
                     [](QChar c) { return stuurteken(c.unicode()) || keertOm(c.unicode()); }))
        return tekst;
    QString uit;
    uit.reserve(tekst.size());
    for (const QChar c : tekst) {
        if (keertOm(c.unicode()))
            continue;
        uit += stuurteken(c.unicode()) ? QChar(QChar::ReplacementCharacter) : c;
    }
    return uit;
}
} // namespace

QByteArray CsvVorm::veld(const QString& tekst)
{
    const QByteArray utf8 = zonderStuurtekens(tekst).toUtf8();
    if (!utf8.contains(scheiding) && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r'))
        return utf8;
    QByteArray uit = utf8;
    uit.replace('"', "\"\"");
    return '"' + uit + '"';
}

QByteArray CsvVorm::tekst(const QString& t)
{
    static const QString formule = QStringLiteral("=+-@|");
    // A spreadsheet skips blanks and invisible characters before a formula, and takes a cell that
    // begins with a tab or a CR apart.
    const auto begin = std::find_if(t.begin(), t.end(), [](QChar c) {
        return !c.isSpace() && c.category() != QChar::Other_Format && !stuurteken(c.unicode());
    });
    const bool formuleAchter = begin != t.end() && formule.contains(*begin);
    if (formuleAchter || t.startsWith(QLatin1Char('\t')) || t.startsWith(QLatin1Char('\r')))
        return veld(QLatin1Char('\'') + t);
    return veld(t);
}

QByteArray CsvVorm::regel(const QStringList& velden)
{
    QByteArray uit;
    for (qsizetype i = 0; i < velden.size(); ++i) {
        if (i > 0)
            uit += scheiding;
        uit += veld(velden.at(i));
    }
    return uit + "\r\n";
}

void CsvVorm::getal(QByteArray& uit, qint64 w)
{
    char buf[24];
    char* p = buf + sizeof buf;
    const bool negatief = w < 0;
    quint64 u = negatief ? 0 - quint64(w) : quint64(w);
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (negatief)
        *--p = '-';
    uit.append(p, buf + sizeof buf - p);
}

QByteArray CsvVorm::procent(int teller, int noemer)
{
    QByteArray uit;
    // Rounded half up, in tenths of a per cent.
    if (noemer > 0)
        tienden(uit, (2000 * qint64(teller) + noemer) / (2 * qint64(noemer)));
    return uit;
}

void CsvVorm::seconden(QByteArray& uit, qint64 ms)
{
    tienden(uit, (ms + (ms < 0 ? -50 : 50)) / 100);
}

qint64 CsvVorm::LokaleTijd::lokaal(qint64 ms)
{
    // Clocks change on a quarter of an hour in every time zone in use.
    const qint64 k = ms >= 0 ? ms / perKwartier : (ms + 1) / perKwartier - 1;
    if (!bekend_ || k != kwartier_) {
        verschil_ = qint64(QDateTime::fromMSecsSinceEpoch(k * perKwartier).offsetFromUtc()) * 1000;
        kwartier_ = k;
        bekend_ = true;
    }
    return ms + verschil_;
}

void CsvVorm::LokaleTijd::dag(QByteArray& uit, qint64 ms)
{
    const qint64 t = lokaal(ms);
    // Years 1 to 9999 in four digits; anything else is left to Qt.
    if (t < -62135596800000LL || t > 253402300799999LL) {
        uit += QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd-MM-yyyy")).toLatin1();
        return;
    }
    qint64 dagen = t / perDag;
    if (t % perDag < 0)
        --dagen;
    // The civil date of a day count (the proleptic Gregorian calendar, in eras of 400 years).
    const qint64 z = dagen + 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    const int y = int(yoe + era * 400 + (m <= 2));
    char buf[10];
    tweeCijfers(buf, d);
    buf[2] = '-';
    tweeCijfers(buf + 3, m);
    buf[5] = '-';
    tweeCijfers(buf + 6, y / 100);
    tweeCijfers(buf + 8, y % 100);
    uit.append(buf, sizeof buf);
}

void CsvVorm::LokaleTijd::tijdstip(QByteArray& uit, qint64 ms)
{
    dag(uit, ms);
    qint64 rest = lokaal(ms) % perDag;
    if (rest < 0)
        rest += perDag;
    const int s = int(rest / 1000);
    char buf[] = " 00:00:00";
    tweeCijfers(buf + 1, s / 3600);
    tweeCijfers(buf + 4, s / 60 % 60);
    tweeCijfers(buf + 7, s % 60);
    uit.append(buf, sizeof buf - 1);
}
