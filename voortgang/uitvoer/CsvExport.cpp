/*
 * Exports the record as CSV, with a line per child or a line per answer, from this computer's
 * record or a class database. Each of the four exports goes through `maak`, which checks the
 * destination, collects the whole file in memory through a callback and passes it to `bewaar` only
 * when the reading succeeded. For a record given by its path, `uitOpslag` wraps that callback in
 * opening the store for reading; the class exports use the connection they are handed. One
 * `Uitkomst` travels along and gathers the counts and the message of a failure.
 */
#include "CsvExport.h"

#include "CsvVorm.h"
#include "Geldig.h"
#include "Opslag.h"
#include "Overzicht.h"
#include "RegularFile.h"
#include "Samenvatting.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {
using CsvExport::Uitkomst;

// These twelve headings stand in the order in which `logRijen` selects and writes its fields; a
// change in one needs the same change in the other.
const QStringList logKop{QStringLiteral("datum en tijd"),
                         QStringLiteral("naam"),
                         QStringLiteral("cijfers per getal"),
                         QStringLiteral("kolom"),
                         QStringLiteral("ontbrekend cijfer in"),
                         QStringLiteral("onthouden erbij"),
                         QStringLiteral("onthouden naar de volgende kolom"),
                         QStringLiteral("ingevuld"),
                         QStringLiteral("juiste cijfer"),
                         QStringLiteral("goed of fout"),
                         QStringLiteral("tijd (seconden)"),
                         QStringLiteral("poging")};

const char* jaNee(bool b)
{
    return b ? "ja" : "nee";
}

// Gives the reason that callers put after "kan niet geschreven worden: ", or an empty text for
// `Ok`. The system's error number is looked at only for `Failed`; the other outcomes name their
// cause themselves.
QString waarom(const RegularFile::Replaced& r)
{
    switch (r.how) {
    case RegularFile::Replace::Ok:
        break;
    case RegularFile::Replace::Link:
        return QStringLiteral("het is een symbolische koppeling");
    case RegularFile::Replace::NotRegular:
        return QStringLiteral("het is geen gewoon bestand");
    case RegularFile::Replace::Locked:
        return QStringLiteral("het bestand is alleen-lezen");
    case RegularFile::Replace::FolderLocked:
        return QStringLiteral("de map is alleen-lezen");
    case RegularFile::Replace::Failed:
        switch (r.error) {
        // ENOTDIR means that a part of the path is there but is no folder, which for the reader
        // comes to the same as a missing one.
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("de map bestaat niet");
        // A used-up quota and a file beyond the size limit are reported as a full disk too.
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return QStringLiteral("de schijf is vol");
        case EACCES:
        case EPERM:
            return QStringLiteral("daar mag niet geschreven worden");
        case EROFS:
            return QStringLiteral("de schijf is alleen-lezen");
        case EISDIR:
            return QStringLiteral("het is een map");
        default:
            // The system's own text comes in the encoding of the locale, not necessarily in UTF-8.
            return QStringLiteral("het schrijven is mislukt (") + QString::fromLocal8Bit(std::strerror(r.error)) +
                   QLatin1Char(')');
        }
    }
    return {};
}

// The answers of `db` in the period, after the header; false, with `u.melding` set, when they could not be
// read.
bool logRijen(QSqlDatabase db, const QString& volgorde, const Periode& p, const QString& speler, QByteArray& csv,
              Uitkomst& u)
{
    static const char* const kolommen[] = {"eenheden", "tientallen", "honderdtallen", "duizendtallen",
                                           "tienduizendtallen"};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // `volgorde` is pasted into the SQL because column names in ORDER BY cannot be bound; both
    // callers pass a fixed text. The period and the name are bound as values.
    q.prepare(QStringLiteral("SELECT tijd, speler, cijfers, kolom, plaats = 'boven', onthouden_in, onthouden_uit, "
                             "gegeven, juist, goed, ms, eerste FROM antwoord WHERE tijd >= ? AND tijd < ? AND ") +
              Geldig::antwoord() + (speler.isNull() ? QString() : QStringLiteral(" AND speler = ?")) +
              QStringLiteral(" ORDER BY ") + volgorde);
    // The values go in the order of the question marks: start, end, then the child if there is
    // one.
    q.addBindValue(p.van);
    q.addBindValue(p.tot);
    if (!speler.isNull())
        q.addBindValue(speler);
    CsvVorm::LokaleTijd tijd;
    // A name is encoded once for all its answers in a row.
    QVariant naam;
    QByteArray naamCsv;
    // A statement that fails to run skips the loop and is caught by the same error check below as
    // a read that breaks off.
    if (q.exec()) {
        while (q.next()) {
            tijd.tijdstip(csv, q.value(0).toLongLong());
            csv += CsvVorm::scheiding;
            // Rows are ordered by time and not by child, so when children play in turns a name can
            // come back and is then encoded again. Only the last name is kept.
            if (const QVariant s = q.value(1); s != naam) {
                naam = s;
                naamCsv = CsvVorm::tekst(s.toString());
            }
            csv += naamCsv;
            csv += CsvVorm::scheiding;
            CsvVorm::getal(csv, q.value(2).toInt());
            csv += CsvVorm::scheiding;
            const int kolom = q.value(3).toInt();
            // Column 2 becomes "tientallen"; a number outside 1 to 5 is written as it is, so the
            // table is never read past its ends.
            if (kolom >= 1 && kolom <= 5)
                csv += kolommen[kolom - 1];
            else
                CsvVorm::getal(csv, kolom);
            csv += CsvVorm::scheiding;
            csv += q.value(4).toBool() ? "bovenste getal" : "onderste getal";
            // Fields 5 and 6 are the carry into the column and the carry out of it, in the order
            // of the headings.
            for (int i : {5, 6}) {
                csv += CsvVorm::scheiding;
                csv += jaNee(q.value(i).toBool());
            }
            // Fields 7 and 8 are the digit given and the right digit.
            for (int i : {7, 8}) {
                csv += CsvVorm::scheiding;
                CsvVorm::getal(csv, q.value(i).toInt());
            }
            csv += CsvVorm::scheiding;
            csv += q.value(9).toBool() ? "goed" : "fout";
            csv += CsvVorm::scheiding;
            CsvVorm::seconden(csv, q.value(10).toLongLong());
            csv += CsvVorm::scheiding;
            csv += q.value(11).toBool() ? "eerste" : "opnieuw";
            csv += "\r\n";
            ++u.antwoorden;
        }
    }
    // A damaged page ends the rows early; half a record is not written as if it were all.
    if (q.lastError().isValid()) {
        u.melding = QStringLiteral("de voortgang kan niet gelezen worden: ") + q.lastError().text();
        return false;
    }
    return true;
}

// Adds a line per child in the order `Samenvatting::lees` gives. Each line has five fixed fields
// and two for each of the seven kinds, 19 in all, and must match `samenvattingKop`.
bool samenvattingRijen(QSqlDatabase db, const Periode& p, const QString& speler, QByteArray& csv, Uitkomst& u)
{
    QList<Samenvatting> kinderen;
    // The message goes straight into `u`, so the reason for a failed read reaches the caller of
    // the export.
    if (!Samenvatting::lees(db, p, speler, kinderen, u.melding))
        return false;
    CsvVorm::LokaleTijd tijd;
    // The period is the same on every line, so its name is encoded once, before the loop.
    const QByteArray periode = CsvVorm::veld(p.naam);
    for (const Samenvatting& k : std::as_const(kinderen)) {
        QByteArray r = CsvVorm::tekst(k.speler) + CsvVorm::scheiding + periode + CsvVorm::scheiding;
        tijd.dag(r, k.laatst);
        r += CsvVorm::scheiding + QByteArray::number(k.sommen) + CsvVorm::scheiding + QByteArray::number(k.antwoorden);
        for (const Samenvatting::Telling& t : k.soort) {
            r += CsvVorm::scheiding + QByteArray::number(t.ingevuld) + CsvVorm::scheiding;
            // Below this number of digits the percentage is left out. Its separator has already
            // been written, so the field stays empty and the later ones keep their place under the
            // headings.
            if (t.ingevuld >= Overzicht::genoeg)
                r += CsvVorm::procent(t.goed, t.ingevuld);
        }
        csv += r + "\r\n";
        // Adds up all answers in the period, later tries included, so the total counts the same
        // thing as in the log, where each row adds one.
        u.antwoorden += k.antwoorden;
        ++u.kinderen;
    }
    return true;
}

QByteArray samenvattingKop()
{
    QStringList kop{QStringLiteral("naam"), QStringLiteral("periode"), QStringLiteral("laatst gespeeld"),
                    QStringLiteral("sommen"), QStringLiteral("antwoorden")};
    // Walks the kinds by number, just as the rows walk the `soort` array, so each pair of headings
    // stands above its own tally.
    for (int s = 0; s < Samenvatting::Soorten; ++s) {
        const QString soort = QString::fromLatin1(Samenvatting::naam(Samenvatting::Soort(s)));
        kop << soort + QStringLiteral(": cijfers ingevuld") << soort + QStringLiteral(": meteen goed (%)");
    }
    return CsvVorm::regel(kop);
}

using Rijen = std::function<bool(QSqlDatabase, QByteArray&, Uitkomst&)>;
using Vul = std::function<bool(QByteArray&, Uitkomst&)>;

// The byte order mark, the header and the rows `vul` adds, written to `bestand`; a name that cannot be
// written is refused before anything is read.
Uitkomst maak(const QString& bestand, const QByteArray& kop, const Vul& vul)
{
    Uitkomst u;
    // The message doubles as the verdict: empty means that the file can be written.
    u.melding = CsvExport::nietTeBewaren(bestand);
    if (!u.melding.isEmpty())
        return u;
    QByteArray csv = CsvVorm::bom + kop;
    // A read that fails, even halfway, ends here with the message already set, and an existing
    // file at `bestand` is not replaced.
    if (!vul(csv, u))
        return u;
    // `bewaar` returns a fresh result without counts, so only its verdict and message are taken
    // over; assigning all of `b` to `u` would lose the numbers of answers and children.
    const Uitkomst b = CsvExport::bewaar(bestand, csv);
    u.gelukt = b.gelukt;
    u.melding = b.melding;
    return u;
}

// The rows from this computer's record; a record that does not exist yet has none.
Vul uitOpslag(const QString& pad, const Rijen& rijen)
{
    // Copies the path and the callback, because this function has returned by the time `maak`
    // calls the lambda.
    return [pad, rijen](QByteArray& csv, Uitkomst& u) {
        Opslag opslag(pad);
        const Opslag::Staat staat = opslag.open(Opslag::Modus::Lezen);
        // No record yet counts as success without rows, so the export still writes a file, with
        // only the header in it.
        if (staat == Opslag::Staat::Geen)
            return true;
        if (staat != Opslag::Staat::Ok) {
            u.melding = QStringLiteral("de voortgang kan niet gelezen worden: ") + opslag.melding();
            return false;
        }
        // The rows are read while `opslag` is in scope; they end up as bytes in `csv`, so nothing
        // needs the connection afterwards.
        return rijen(opslag.db(), csv, u);
    };
}
} // namespace

// Returns an empty text when `bestand` can be written, otherwise the whole message for the user.
// It is only a check beforehand: the folder or the disk can change before the writing, so `bewaar`
// judges the outcome again.
QString CsvExport::nietTeBewaren(const QString& bestand)
{
    if (bestand.isEmpty())
        return QStringLiteral("geen bestandsnaam gegeven; er is niets bewaard");
    const RegularFile::Replaced r = RegularFile::writable(bestand);
    if (r.how == RegularFile::Replace::Ok)
        return {};
    return bestand + QStringLiteral(" kan niet geschreven worden: ") + waarom(r);
}

CsvExport::Uitkomst CsvExport::bewaar(const QString& bestand, const QByteArray& inhoud)
{
    Uitkomst u;
    // Can be called without the check beforehand, so it catches an empty name itself, with the
    // same words.
    if (bestand.isEmpty()) {
        u.melding = nietTeBewaren(bestand);
        return u;
    }
    // Mode 0600 asks for a file that only its owner can read and write; the exports hold
    // children's names and results.
    const RegularFile::Replaced r = RegularFile::replace(bestand, inhoud, 0600);
    u.gelukt = r.how == RegularFile::Replace::Ok;
    if (!u.gelukt)
        u.melding = bestand + QStringLiteral(" kan niet geschreven worden: ") + waarom(r);
    return u;
}

CsvExport::Uitkomst CsvExport::samenvatting(const QString& opslag, const QString& bestand, const Periode& periode,
                                            const QString& speler)
{
    // The callback may hold references to `periode` and `speler`, since `maak` runs it before this
    // statement ends.
    return maak(bestand, samenvattingKop(), uitOpslag(opslag, [&](QSqlDatabase db, QByteArray& csv, Uitkomst& u) {
                    return samenvattingRijen(db, periode, speler, csv, u);
                }));
}

CsvExport::Uitkomst CsvExport::samenvatting(QSqlDatabase klas, const QString& bestand, const Periode& periode)
{
    // The null name selects every child in the class.
    return maak(bestand, samenvattingKop(),
                [&](QByteArray& csv, Uitkomst& u) { return samenvattingRijen(klas, periode, QString(), csv, u); });
}

CsvExport::Uitkomst CsvExport::logboek(const QString& opslag, const QString& bestand, const Periode& periode,
                                       const QString& speler)
{
    return maak(bestand, CsvVorm::regel(logKop), uitOpslag(opslag, [&](QSqlDatabase db, QByteArray& csv, Uitkomst& u) {
                    // Answers given in the same millisecond are put in order by SQLite's own row
                    // number, so two exports of the same record list them alike.
                    return logRijen(db, QStringLiteral("tijd, rowid"), periode, speler, csv, u);
                }));
}

CsvExport::Uitkomst CsvExport::logboek(QSqlDatabase klas, const QString& bestand, const Periode& periode)
{
    return maak(bestand, CsvVorm::regel(logKop), [&](QByteArray& csv, Uitkomst& u) {
        // A class database holds answers of several computers, so equal times are ordered by
        // computer and then by key.
        return logRijen(klas, QStringLiteral("tijd, computer, id"), periode, QString(), csv, u);
    });
}
