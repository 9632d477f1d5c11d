/*
 * Keeps tasks that could not be stored in a JSON file beside the store, and reads them back as
 * tasks for Partij::schrijf. Each entry carries its kind in "soort", and naarJson and uitJson must
 * agree on every name. Rows to be inserted get their key when the file is written, which lets
 * alIngenomen recognise later that they are in the store already. Session numbers are replaced on
 * reading by negative ones, so sessions from the file cannot be confused with those of the current
 * run. Reading is all or nothing: one unknown entry marks the whole file as damaged.
 */
#include "Wachtbestand.h"

#include "RegularFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>

namespace {
// A hundred thousand waiting records fit easily; anything much larger is not ours.
constexpr qint64 grootste = 256LL * 1024 * 1024;

// `rijen` maps the number of a session to its row in the store and matters only for endings.
QJsonObject naarJson(const Partij::Taak& taak, const QHash<int, qint64>& rijen)
{
    return std::visit(Partij::Overload{
                          [](const Antwoord& a) {
                              return QJsonObject{
                                  {"soort", "antwoord"},  {"tijd", a.tijd},        {"speler", a.speler},
                                  {"cijfers", a.cijfers}, {"kolom", a.kolom},      {"boven", a.boven},
                                  {"in", a.onthoudenIn},  {"uit", a.onthoudenUit}, {"gegeven", a.gegeven},
                                  {"juist", a.juist},     {"goed", a.goed},        {"eerste", a.eerste},
                                  {"ms", a.ms},           {"kans", a.kans},        {"fout", a.fout},
                                  {"hulp", a.hulp}};
                          },
                          [](const OpgelosteSom& s) {
                              return QJsonObject{{"soort", "som"},       {"tijd", s.tijd},     {"speler", s.speler},
                                                 {"cijfers", s.cijfers}, {"punten", s.punten}, {"fouten", s.fouten},
                                                 {"ms", s.ms},           {"opMaat", s.opMaat}};
                          },
                          [](const SessieBegin& b) {
                              return QJsonObject{{"soort", "begin"},
                                                 {"sessie", b.id},
                                                 {"tijd", b.tijd},
                                                 {"speler", b.speler},
                                                 {"cijfers", b.cijfers}};
                          },
                          [&rijen](const SessieEinde& e) {
                              // A session whose beginning is in the store is known there by its row.
                              QJsonObject o{{"soort", "einde"}, {"tijd", e.tijd}};
                              // The number of a session means nothing to a later run, but its row
                              // does. Without a known row the number is written, and it matches
                              // the "begin" entry with the same number in this file, if there is
                              // one.
                              if (rijen.contains(e.id))
                                  o.insert(QStringLiteral("rij"), rijen.value(e.id));
                              else
                                  o.insert(QStringLiteral("sessie"), e.id);
                              return o;
                          },
                          [](const OpMaat& o) {
                              return QJsonObject{{"soort", "opMaat"}, {"speler", o.speler}, {"aan", o.aan}};
                          },
                          [](const Voorlezen& v) {
                              return QJsonObject{{"soort", "voorlezen"}, {"speler", v.speler}, {"aan", v.aan}};
                          },
                      },
                      taak);
}

// Goes through a double, so whole numbers are exact up to 2^53. A missing name gives 0, as it does
// in klein.
qint64 getal(const QJsonObject& o, const char* naam)
{
    return qint64(o.value(QLatin1String(naam)).toDouble());
}

int klein(const QJsonObject& o, const char* naam)
{
    return o.value(QLatin1String(naam)).toInt();
}

bool waar(const QJsonObject& o, const char* naam)
{
    return o.value(QLatin1String(naam)).toBool();
}

QString tekst(const QJsonObject& o, const char* naam)
{
    return o.value(QLatin1String(naam)).toString();
}

// The task an entry stands for; false for an entry that is none.
// The file's sessions get numbers of their own, below zero, apart from every run's.
struct Nummers {
    // From the session number in the file to the number given here, so that a beginning and its
    // ending stay together. If the file has a begin and an end for session 3, both become -1; an
    // ending known by row 42 that follows gets -2.
    QHash<int, int> gezien;
    int volgende = -1;
    int nieuw() { return volgende--; }
    int van(int inBestand)
    {
        if (!gezien.contains(inBestand))
            gezien.insert(inBestand, nieuw());
        return gezien.value(inBestand);
    }
};

// Appends one task and one key to `in`, or leaves it unchanged and returns false when the kind is
// unknown.
bool uitJson(const QJsonObject& o, Wachtbestand::Inhoud& in, Nummers& nummers)
{
    const QString soort = tekst(o, "soort");
    auto nummer = [&nummers](int inBestand) { return nummers.van(inBestand); };
    if (soort == QLatin1String("antwoord")) {
        Antwoord a;
        a.tijd = getal(o, "tijd");
        a.speler = tekst(o, "speler");
        a.cijfers = klein(o, "cijfers");
        a.kolom = klein(o, "kolom");
        a.boven = waar(o, "boven");
        a.onthoudenIn = waar(o, "in");
        a.onthoudenUit = waar(o, "uit");
        a.gegeven = klein(o, "gegeven");
        a.juist = klein(o, "juist");
        a.goed = waar(o, "goed");
        a.eerste = waar(o, "eerste");
        a.ms = klein(o, "ms");
        // The default is -1 and not 0: a missing chance has to stay unknown, and Partij::schrijf
        // stores a negative one as NULL.
        a.kans = o.value(QLatin1String("kans")).toDouble(-1);
        a.fout = tekst(o, "fout");
        // Whatever number the file holds, the task gets a value from 0 to 3.
        a.hulp = std::clamp(klein(o, "hulp"), 0, 3);
        in.taken.push_back(a);
    } else if (soort == QLatin1String("som")) {
        in.taken.push_back(OpgelosteSom{getal(o, "tijd"), tekst(o, "speler"), klein(o, "cijfers"), klein(o, "punten"),
                                        klein(o, "fouten"), klein(o, "ms"), waar(o, "opMaat")});
    } else if (soort == QLatin1String("begin")) {
        in.taken.push_back(
            SessieBegin{nummer(klein(o, "sessie")), getal(o, "tijd"), tekst(o, "speler"), klein(o, "cijfers")});
    } else if (soort == QLatin1String("einde") && o.contains(QLatin1String("rij"))) {
        // This ending has no beginning in the file. It gets a fresh number, and in.rijen ties that
        // number to the row; draai copies the pair into its session map, where Partij::schrijf
        // looks it up.
        const int n = nummers.nieuw();
        in.rijen.insert(n, getal(o, "rij"));
        in.taken.push_back(SessieEinde{n, getal(o, "tijd")});
    } else if (soort == QLatin1String("einde")) {
        in.taken.push_back(SessieEinde{nummer(klein(o, "sessie")), getal(o, "tijd")});
    } else if (soort == QLatin1String("opMaat")) {
        in.taken.push_back(OpMaat{tekst(o, "speler"), waar(o, "aan")});
    } else if (soort == QLatin1String("voorlezen")) {
        in.taken.push_back(Voorlezen{tekst(o, "speler"), waar(o, "aan")});
    } else {
        return false;
    }
    // Pushed for every kind, empty where the entry has no id, so that sleutels[i] keeps belonging
    // to taken[i].
    in.sleutels.push_back(tekst(o, "id"));
    return true;
}
} // namespace

QString Wachtbestand::pad(const QString& opslag)
{
    return opslag + QStringLiteral(".wachtend");
}

Wachtbestand::Inhoud Wachtbestand::lees(const QString& opslag)
{
    Inhoud in;
    QFile f;
    const RegularFile::Open open = RegularFile::openForReading(pad(opslag), f);
    // No file is the normal case: nothing waits, and nothing is damaged. A file that is there but
    // cannot be opened or read ends up as damaged below.
    if (open == RegularFile::Open::Missing)
        return in;
    const std::optional<QByteArray> bytes =
        open == RegularFile::Open::Ok ? RegularFile::readAll(f, grootste) : std::nullopt;
    QJsonParseError fout;
    const QJsonDocument doc = bytes ? QJsonDocument::fromJson(*bytes, &fout) : QJsonDocument();
    // A failed parse gives a document without an object, so this one test covers unreadable bytes,
    // other JSON and another version of the format.
    if (!doc.isObject() || doc.object().value(QLatin1String("versie")).toInt() != 1) {
        in.beschadigd = true;
        return in;
    }
    Nummers nummers;
    for (const QJsonValue& v : doc.object().value(QLatin1String("rijen")).toArray())
        if (!uitJson(v.toObject(), in, nummers)) {
            in = Inhoud{};
            // Set on a fresh Inhoud: the entries read before the bad one are dropped, so no part
            // of a damaged file gets written to the store.
            in.beschadigd = true;
            return in;
        }
    return in;
}

bool Wachtbestand::schrijf(const QString& opslag, const std::deque<Partij::Taak>& taken, std::vector<QString> sleutels,
                           const QHash<int, qint64>& rijen)
{
    // With 2 keys from the file and 5 tasks, the last 3 get an empty key, which is filled in below
    // for rows that need one.
    sleutels.resize(taken.size());
    QJsonArray uit;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        QJsonObject o = naarJson(taken[i], rijen);
        // Only these three kinds insert a row with an id. Endings and settings change a row by
        // other means and carry no key.
        const bool rij = std::holds_alternative<Antwoord>(taken[i]) || std::holds_alternative<OpgelosteSom>(taken[i]) ||
                         std::holds_alternative<SessieBegin>(taken[i]);
        // An existing key is kept: a row that waits through several runs must remain the same row.
        if (rij && sleutels[i].isEmpty())
            sleutels[i] = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (rij)
            o.insert(QStringLiteral("id"), sleutels[i]);
        uit.append(o);
    }
    // The version has to be the one lees accepts, or the next run will treat the file as damaged.
    const QByteArray bytes = QJsonDocument(QJsonObject{{"versie", 1}, {"rijen", uit}}).toJson(QJsonDocument::Compact);
    // 0600 lets only the owner read and write the file, which holds children's names and answers.
    return RegularFile::replace(pad(opslag), bytes, 0600).how == RegularFile::Replace::Ok;
}

bool Wachtbestand::alIngenomen(QSqlDatabase db, const Inhoud& inhoud)
{
    // The file was taken in in one transaction: its first row tells for all of them.
    for (std::size_t i = 0; i < inhoud.taken.size(); ++i) {
        // Tasks without a key leave no trace to search for, so the first one with a key decides. A
        // file with only endings or settings therefore gives false and is written again.
        if (i >= inhoud.sleutels.size() || inhoud.sleutels[i].isEmpty())
            continue;
        const Partij::Taak& t = inhoud.taken[i];
        // schrijf gives keys to three kinds only, so what is neither an answer nor a sum is the
        // beginning of a session.
        const char* tabel = std::holds_alternative<Antwoord>(t)       ? "antwoord"
                            : std::holds_alternative<OpgelosteSom>(t) ? "som"
                                                                      : "sessie";
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE id = ? LIMIT 1").arg(QLatin1String(tabel)));
        q.addBindValue(inhoud.sleutels[i]);
        return q.exec() && q.next();
    }
    return false;
}

// Counts answers alone, for the messages to the user; a deque with only sums, sessions or settings
// gives 0 without being empty.
int Wachtbestand::antwoorden(const std::deque<Partij::Taak>& taken)
{
    return int(std::count_if(taken.begin(), taken.end(),
                             [](const Partij::Taak& t) { return std::holds_alternative<Antwoord>(t); }));
}
