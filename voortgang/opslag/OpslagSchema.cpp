#include "OpslagSchema.h"

#include <QSet>
#include <QVariant>

namespace {
// Every row carries a key made when it is recorded and the computer it came from, so that a class
// database can take it more than once and keep it once; `verzonden` marks what that database has.
const char* const schema[] = {
    "CREATE TABLE IF NOT EXISTS antwoord (tijd INTEGER NOT NULL, speler TEXT NOT NULL, cijfers INTEGER NOT NULL,"
    " kolom INTEGER NOT NULL, plaats TEXT NOT NULL CHECK (plaats IN ('boven', 'onder')),"
    " onthouden_in INTEGER NOT NULL, onthouden_uit INTEGER NOT NULL, gegeven INTEGER NOT NULL,"
    " juist INTEGER NOT NULL, goed INTEGER NOT NULL, ms INTEGER NOT NULL, eerste INTEGER NOT NULL DEFAULT 1,"
    " id TEXT, computer TEXT, verzonden INTEGER NOT NULL DEFAULT 0, kans REAL, fout TEXT,"
    " hulp INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS som (tijd INTEGER NOT NULL, speler TEXT NOT NULL, cijfers INTEGER NOT NULL,"
    " punten INTEGER NOT NULL, fouten INTEGER NOT NULL, ms INTEGER NOT NULL,"
    " id TEXT, computer TEXT, verzonden INTEGER NOT NULL DEFAULT 0, op_maat INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS sessie (begin INTEGER NOT NULL, einde INTEGER, speler TEXT NOT NULL,"
    " cijfers INTEGER NOT NULL, id TEXT, computer TEXT, verzonden INTEGER NOT NULL DEFAULT 0)",
    // What the model of sums made to measure keeps; these stay on this computer.
    "CREATE TABLE IF NOT EXISTS speler_instelling (speler TEXT PRIMARY KEY, op_maat INTEGER NOT NULL DEFAULT 0,"
    " voorlezen INTEGER NOT NULL DEFAULT 0)",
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

// Answers and sums of every earlier version exist; the new tables come with the schema itself.
const char* const van4Naar5[] = {
    "ALTER TABLE antwoord ADD COLUMN kans REAL",
    "ALTER TABLE som ADD COLUMN op_maat INTEGER NOT NULL DEFAULT 0",
};

// The model's estimates are derived from the answers; stored, they disagreed with them.
const char* const van5Naar6[] = {
    "DROP TABLE IF EXISTS vaardigheid",
    "DROP TABLE IF EXISTS moeilijkheid",
};

// Each answer says which error a wrong digit was and which hint the child had seen; a child may have
// the game read aloud. Added where missing: the table of settings comes whole with the schema when a
// record is older than it.
struct NieuweKolom {
    const char* tabel;
    const char* kolom;
    const char* definitie;
};
const NieuweKolom van6Naar7[] = {
    {"antwoord", "fout", "fout TEXT"},
    {"antwoord", "hulp", "hulp INTEGER NOT NULL DEFAULT 0"},
    {"speler_instelling", "voorlezen", "voorlezen INTEGER NOT NULL DEFAULT 0"},
};

// Rows recorded before keys existed get one now, a random version-4 UUID, and this computer as theirs.
const char* const nieuweSleutel =
    "lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)), 2) || '-'"
    " || substr('89ab', 1 + (abs(random()) % 4), 1) || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6)))";

bool voerUit(QSqlQuery& q, const char* sql)
{
    return q.exec(QString::fromLatin1(sql));
}

bool voegToe(QSqlQuery& q, const NieuweKolom& k)
{
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(k.tabel))))
        return false;
    bool tabel = false;
    while (q.next()) {
        tabel = true;
        if (q.value(1).toString() == QLatin1String(k.kolom))
            return true;
    }
    q.finish();
    // A table that is not there yet comes whole with the schema.
    return !tabel ||
           q.exec(
               QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(QLatin1String(k.tabel), QLatin1String(k.definitie)));
}

bool bestaat(QSqlQuery& q, const QString& tabel)
{
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    q.addBindValue(tabel);
    const bool er = q.exec() && q.next();
    q.finish();
    return er;
}

bool van3Naar4(QSqlQuery& q, const QString& computer)
{
    for (const char* tabel : {"antwoord", "som", "sessie"}) {
        const QString t = QString::fromLatin1(tabel);
        // The first schema had no sessions; that table is made whole with the schema.
        if (!bestaat(q, t))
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

// Our columns, and the versions from and up to which each table has them.
struct Kolommen {
    const char* tabel;
    int sinds;
    const char* namen;
    int tot = OpslagSchema::versie;
};
const Kolommen kolommen[] = {
    {"antwoord", 1, "tijd speler cijfers kolom plaats onthouden_in onthouden_uit gegeven juist goed ms"},
    {"antwoord", 2, "eerste"},
    {"antwoord", 4, "id computer verzonden"},
    {"antwoord", 5, "kans"},
    {"som", 1, "tijd speler cijfers punten fouten ms"},
    {"som", 4, "id computer verzonden"},
    {"som", 5, "op_maat"},
    {"sessie", 2, "begin einde speler cijfers"},
    {"sessie", 4, "id computer verzonden"},
    {"antwoord", 7, "fout hulp"},
    {"speler_instelling", 5, "speler op_maat"},
    {"speler_instelling", 7, "voorlezen"},
    {"vaardigheid", 5, "speler naam waarde aantal", 5},
    {"moeilijkheid", 5, "soort waarde aantal", 5},
};

QSet<QString> kolommenVan(QSqlDatabase db, const QString& tabel)
{
    QSet<QString> uit;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(tabel)))
        while (q.next())
            uit.insert(q.value(1).toString());
    return uit;
}
} // namespace

bool OpslagSchema::werkBij(QSqlQuery& q, int oud, const QString& computer)
{
    bool goed = true;
    if (oud == 1)
        for (const char* sql : van1Naar2)
            goed = goed && voerUit(q, sql);
    if (goed && oud >= 1 && oud <= 2)
        for (const char* sql : van2Naar3)
            goed = goed && voerUit(q, sql);
    if (goed && oud >= 1 && oud <= 3)
        goed = van3Naar4(q, computer);
    if (goed && oud >= 1 && oud <= 4)
        for (const char* sql : van4Naar5)
            goed = goed && voerUit(q, sql);
    if (goed && oud >= 1 && oud <= 5)
        for (const char* sql : van5Naar6)
            goed = goed && voerUit(q, sql);
    if (goed && oud >= 1 && oud <= 6)
        for (const NieuweKolom& k : van6Naar7)
            goed = goed && voegToe(q, k);
    if (goed && oud < versie) {
        for (const char* sql : schema)
            goed = goed && voerUit(q, sql);
        goed = goed && q.exec(QStringLiteral("PRAGMA user_version=%1").arg(versie));
    }
    return goed;
}

bool OpslagSchema::isOns(QSqlDatabase db, int versie)
{
    if (versie == 0) {
        // We make our tables and set the version in one transaction: tables without it are not ours.
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'")) &&
               !q.next();
    }
    QHash<QString, QSet<QString>> gezien;
    for (const Kolommen& k : kolommen) {
        if (k.sinds > versie || k.tot < versie)
            continue;
        const QString tabel = QString::fromLatin1(k.tabel);
        if (!gezien.contains(tabel))
            gezien.insert(tabel, kolommenVan(db, tabel));
        for (const QString& naam : QString::fromLatin1(k.namen).split(QLatin1Char(' ')))
            if (!gezien.value(tabel).contains(naam))
                return false;
    }
    return true;
}

QStringList OpslagSchema::tabellenMetSpeler(QSqlDatabase db)
{
    QStringList uit;
    // An older record may still hold the model's estimates by name.
    for (const char* tabel : {"antwoord", "som", "sessie", "speler_instelling", "vaardigheid"})
        if (kolommenVan(db, QLatin1String(tabel)).contains(QStringLiteral("speler")))
            uit << QLatin1String(tabel);
    return uit;
}
