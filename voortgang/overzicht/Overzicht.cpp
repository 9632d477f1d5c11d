#include "Overzicht.h"

#include "Geldig.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
// A query of rows counted and grouped by the database, so that only the figures pass through Qt.
// VAKKEN stands for the parts between `grenzen`, as rows (i, van, tot); the moments are worked out
// here in local time, once per view.
QSqlQuery vraag(QSqlDatabase db, const QString& sql, const QVariantList& waarden, const QList<qint64>& grenzen = {})
{
    QString vakken;
    for (qsizetype i = 0; i + 1 < grenzen.size(); ++i)
        vakken += QStringLiteral("%1(%2, %3, %4)")
                      .arg(i ? QStringLiteral(", ") : QString())
                      .arg(i)
                      .arg(grenzen.at(i))
                      .arg(grenzen.at(i + 1));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QString(sql).replace(QStringLiteral("VAKKEN"), vakken));
    for (const QVariant& w : waarden)
        q.addBindValue(w);
    q.exec();
    return q;
}

// The next row; at the end, a query that stopped on an error (a damaged page) marks the figures unread.
bool volgende(QSqlQuery& q, bool& gelezen)
{
    if (q.next())
        return true;
    gelezen = gelezen && q.isActive() && !q.lastError().isValid();
    return false;
}

QDate dag(const QVariant& tijd)
{
    return tijd.isNull() ? QDate() : QDateTime::fromMSecsSinceEpoch(tijd.toLongLong()).date();
}

// A row of the record in range as 1, else 0; one column of a subquery, so the condition is written once.
QString inBereik()
{
    return QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(Geldig::antwoordInIndex());
}

// Whether a value read as a count or a code is a fraction: only a value out of range gives one.
bool geenGetal(const QVariant& v)
{
    return v.typeId() == QMetaType::Double;
}

// The first moment after today: an answer from then on was given on a computer whose clock was ahead.
qint64 morgen(QDate vandaag)
{
    return Tijdvakken::begin(vandaag.addDays(1));
}

const char* const soortNamen[] = {"zonder onthouden", "met onthouden", "eenheden",         "tientallen",
                                  "honderdtallen",    "duizendtallen", "tienduizendtallen"};
} // namespace

QString Overzicht::Telling::tekst() const
{
    if (aantal == 0)
        return QStringLiteral("geen");
    if (!telt())
        return QStringLiteral("te weinig · %1").arg(aantal);
    return QStringLiteral("%1 % · %2").arg(procent()).arg(aantal);
}

Overzicht::Telling& Overzicht::Telling::operator+=(const Telling& t)
{
    aantal += t.aantal;
    goed += t.goed;
    return *this;
}

QString Overzicht::soortNaam(int soort)
{
    return QLatin1String(soortNamen[soort]);
}

void Overzicht::Soorten::tel(bool onthoudenIn, int kolom, const Telling& t)
{
    per[onthoudenIn ? 1 : 0] += t;
    if (kolom >= 1 && kolom <= soorten - 2)
        per[kolom + 1] += t;
}

bool Overzicht::onthoudenVergeten(int gegeven, int juist, bool onthoudenIn)
{
    const int verschil = ((gegeven - juist) % 10 + 10) % 10;
    return onthoudenIn && (verschil == 1 || verschil == 9);
}

QList<Overzicht::Kind> Overzicht::spelers(QSqlDatabase db, bool* gelezen)
{
    // Name by name along the index, so that the names cost a few steps each, not a pass over all rows.
    bool ok = true;
    QList<Kind> uit;
    for (QSqlQuery q = vraag(
             db,
             QStringLiteral(
                 "WITH RECURSIVE namen(naam) AS (SELECT MIN(speler) FROM antwoord UNION ALL"
                 " SELECT (SELECT MIN(speler) FROM antwoord WHERE speler > naam) FROM namen WHERE naam IS NOT NULL)"
                 " SELECT naam, (SELECT MAX(tijd) FROM antwoord WHERE speler = naam AND tijd BETWEEN 0 AND ?) AS laatst"
                 " FROM namen WHERE naam IS NOT NULL AND laatst IS NOT NULL ORDER BY laatst DESC, naam"),
             {Geldig::maxTijd});
         volgende(q, ok);)
        uit.append(Kind{q.value(0).toString(), dag(q.value(1)), 0, {}});
    if (gelezen)
        *gelezen = ok;
    return uit;
}

QList<Overzicht::Kind> Overzicht::klas(QSqlDatabase db, Tijdvakken::Periode p, QDate vandaag, bool* gelezen,
                                       Buiten* buiten)
{
    bool ok = true;
    Buiten b;
    QList<Kind> uit;
    QDate eerste;
    for (QSqlQuery q = vraag(db,
                             QStringLiteral("SELECT speler, MAX(CASE WHEN ok = 1 THEN tijd END),"
                                            " MIN(CASE WHEN ok = 1 THEN tijd END), SUM(1 - ok),"
                                            " SUM(CASE WHEN ok = 1 AND tijd >= ? THEN 1 ELSE 0 END)"
                                            " FROM (SELECT speler, tijd, %1 AS ok FROM antwoord) AS a"
                                            " GROUP BY speler")
                                 .arg(inBereik()),
                             {morgen(vandaag)});
         volgende(q, ok);) {
        b.overgeslagen += q.value(3).toInt();
        b.vooruit += q.value(4).toInt();
        // A child of whom nothing could be read is no child of the class.
        if (q.value(1).isNull())
            continue;
        uit.append(Kind{q.value(0).toString(), dag(q.value(1)), 0, {}});
        const QDate begin = dag(q.value(2));
        eerste = eerste.isValid() ? std::min(eerste, begin) : begin;
    }
    // In our order, whatever the server's collation: the children are looked up by it below.
    std::sort(uit.begin(), uit.end(), [](const Kind& a, const Kind& b) { return a.speler < b.speler; });
    // "Alles" takes in the answers dated after today, too.
    const QVariantList vak{Tijdvakken::begin(Tijdvakken::van(p, vandaag, eerste)),
                           p == Tijdvakken::Periode::Alles ? Geldig::maxTijd + 1 : morgen(vandaag)};
    auto kind = [&uit](const QString& speler) -> Kind* {
        const auto it = std::lower_bound(uit.begin(), uit.end(), speler,
                                         [](const Kind& k, const QString& s) { return k.speler < s; });
        return it != uit.end() && it->speler == speler ? &*it : nullptr;
    };
    for (QSqlQuery q = vraag(db,
                             QStringLiteral("SELECT speler, onthouden_in, kolom, COUNT(*), SUM(goed) FROM antwoord"
                                            " WHERE eerste = 1 AND tijd >= ? AND tijd < ? AND %1"
                                            " GROUP BY speler, onthouden_in, kolom")
                                 .arg(Geldig::antwoordInIndex()),
                             vak);
         volgende(q, ok);) {
        // A fraction passes the ranges (SQLite keeps any value in any column): no kind of column has one.
        if (geenGetal(q.value(1)) || geenGetal(q.value(2)) || geenGetal(q.value(4))) {
            b.overgeslagen += q.value(3).toInt();
            continue;
        }
        if (Kind* k = kind(q.value(0).toString()))
            k->soort.tel(q.value(1).toInt(), q.value(2).toInt(), {q.value(3).toInt(), q.value(4).toInt()});
    }
    for (QSqlQuery q = vraag(
             db, QStringLiteral("SELECT speler, COUNT(*) FROM som WHERE tijd >= ? AND tijd < ? GROUP BY speler"), vak);
         volgende(q, ok);)
        if (Kind* k = kind(q.value(0).toString()))
            k->sommen = q.value(1).toInt();
    if (gelezen)
        *gelezen = ok;
    if (buiten)
        *buiten = b;
    return uit;
}

Overzicht Overzicht::lees(QSqlDatabase db, const QString& speler, Tijdvakken::Periode p, QDate vandaag)
{
    Overzicht o;
    o.speler = speler;
    o.periode = p;
    QDate eerste;
    // The first and the last answer in range, each a few steps along the index, and the answers whose
    // time is out of range (before 1970, after 9999, or no number): those lie in no period.
    const QString bereik = Geldig::antwoordInIndex();
    for (QSqlQuery q = vraag(db,
                             QStringLiteral("SELECT (SELECT MIN(tijd) FROM antwoord WHERE speler = ? AND %1),"
                                            " (SELECT MAX(tijd) FROM antwoord WHERE speler = ? AND %1),"
                                            " (SELECT COUNT(*) FROM antwoord WHERE speler = ? AND tijd < 0) +"
                                            " (SELECT COUNT(*) FROM antwoord WHERE speler = ? AND tijd > %2)")
                                 .arg(bereik)
                                 .arg(Geldig::maxTijd),
                             {speler, speler, speler, speler});
         volgende(q, o.gelezen);) {
        eerste = dag(q.value(0));
        o.laatstGespeeld = dag(q.value(1));
        o.buiten.overgeslagen = q.value(2).toInt();
    }
    o.van = Tijdvakken::van(p, vandaag, eerste);
    o.tot = vandaag;
    // What is dated after today is read as a part of its own after the period's: said always, and in
    // the totals of "alles" alone, since which day it was really given, no one knows.
    const auto metToekomst = [](QList<qint64> momenten) {
        momenten.append(Geldig::maxTijd + 1);
        return momenten;
    };
    const bool toekomstTelt = p == Tijdvakken::Periode::Alles;

    o.sommenIndeling = Tijdvakken::deel(o.van, o.tot, 31, 60);
    o.sommenPer = QList<int>(o.sommenIndeling.aantal(), 0);
    for (QSqlQuery q =
             vraag(db,
                   QStringLiteral("WITH vak(i, van, tot) AS (VALUES VAKKEN) SELECT i,"
                                  " (SELECT COUNT(*) FROM som WHERE speler = ? AND tijd >= van AND tijd < tot)"
                                  " FROM vak"),
                   {speler}, toekomstTelt ? metToekomst(o.sommenIndeling.momenten()) : o.sommenIndeling.momenten());
         volgende(q, o.gelezen);) {
        const int i = q.value(0).toInt();
        if (i >= 0 && i < o.sommenPer.size())
            o.sommenPer[i] = q.value(1).toInt();
        if (i < o.sommenPer.size() || toekomstTelt)
            o.sommen += q.value(1).toInt();
    }

    // Progress by the week, by the month over more than half a year, and the wrong digits in a column
    // with a carry coming in: the weeks cover the period exactly, so one walk along the index gives
    // every figure. SQLite groups by sorting, so each answer is folded into one whole number (a sort
    // on several columns took a third longer at 100,000 answers), taken apart here:
    //   (((week * 2 + carry in) * 16 + column) * 2 + first answer) * 32 + outcome
    // where the outcome is 0 or 1 for wrong or right, or 12 + (given - right) for a wrong digit in a
    // column with a carry coming in (3 to 21). Only a row in range is folded (the flags 0 or 1, the
    // column 1 to 5, the digits 0 to 9); any other becomes -1, a fraction among them gives a fraction,
    // and each part is checked again as it is taken apart, before it indexes anything.
    o.weekIndeling = Tijdvakken::deel(o.van, o.tot, 0, 26);
    o.voortgangPer = QList<Soorten>(o.weekIndeling.aantal());
    for (QSqlQuery q = vraag(db,
                             QStringLiteral("WITH vak(i, van, tot) AS (VALUES VAKKEN)"
                                            " SELECT CASE WHEN %1 THEN"
                                            " (((i * 2 + onthouden_in) * 16 + kolom) * 2 + eerste) * 32"
                                            " + CASE WHEN onthouden_in = 1 AND goed = 0 THEN 12 + gegeven - juist"
                                            " ELSE goed END ELSE -1 END AS sleutel, COUNT(*)"
                                            " FROM vak JOIN antwoord ON speler = ? AND tijd >= van AND tijd < tot"
                                            " GROUP BY sleutel")
                                 .arg(Geldig::antwoordInIndex()),
                             {speler}, metToekomst(o.weekIndeling.momenten()));
         volgende(q, o.gelezen);) {
        const QVariant waarde = q.value(0);
        const qint64 sleutel = waarde.toLongLong();
        const int aantal = q.value(1).toInt();
        const int uitkomst = int(sleutel % 32);
        const int kolom = int(sleutel / 64 % 16);
        const bool onthoudenIn = sleutel / 1024 % 2;
        const qint64 week = sleutel / 2048;
        if (sleutel < 0 || week > o.voortgangPer.size() || uitkomst > 21 || kolom < 1 || geenGetal(waarde)) {
            o.buiten.overgeslagen += aantal;
            continue;
        }
        if (week == o.voortgangPer.size()) {
            o.buiten.vooruit += aantal;
            if (!toekomstTelt)
                continue;
        }
        if (sleutel / 32 % 2) {
            const Telling t{aantal, uitkomst == 1 ? aantal : 0};
            if (week < o.voortgangPer.size())
                o.voortgangPer[int(week)].tel(onthoudenIn, kolom, t);
            o.soort.tel(onthoudenIn, kolom, t);
            o.antwoorden += aantal;
        }
        if (uitkomst >= 2) {
            o.foutenMetOnthouden += aantal;
            o.vergeten += onthoudenVergeten(uitkomst - 12, 0, true) ? aantal : 0;
        }
    }
    return o;
}

Overzicht Overzicht::ongelezen(const QString& speler, Tijdvakken::Periode p)
{
    Overzicht o;
    o.speler = speler;
    o.periode = p;
    o.gelezen = false;
    return o;
}

Overzicht::Omvang Overzicht::omvang(QSqlDatabase db, const QString& speler)
{
    Omvang o;
    bool gelezen = true;
    for (QSqlQuery q = vraag(db,
                             QStringLiteral("SELECT (SELECT COUNT(*) FROM antwoord WHERE speler = ?),"
                                            " (SELECT COUNT(*) FROM som WHERE speler = ?)"),
                             {speler, speler});
         volgende(q, gelezen);)
        o = {q.value(0).toInt(), q.value(1).toInt()};
    return o;
}
