#include "KlasSchema.h"

#include "Geldig.h"

#include "KlasVerbinding.h"
#include "PgVerbinding.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>


#include <optional>

namespace {
const char* const schema1[] = {
    "CREATE TABLE IF NOT EXISTS klas_schema (versie integer NOT NULL)",
    "CREATE TABLE IF NOT EXISTS antwoord (id uuid PRIMARY KEY, computer text NOT NULL, tijd bigint NOT NULL,"
    " speler text NOT NULL, cijfers integer NOT NULL, kolom integer NOT NULL,"
    " plaats text NOT NULL CHECK (plaats IN ('boven', 'onder')), onthouden_in integer NOT NULL,"
    " onthouden_uit integer NOT NULL, gegeven integer NOT NULL, juist integer NOT NULL, goed integer NOT NULL,"
    " ms integer NOT NULL, eerste integer NOT NULL DEFAULT 1)",
    "CREATE TABLE IF NOT EXISTS som (id uuid PRIMARY KEY, computer text NOT NULL, tijd bigint NOT NULL,"
    " speler text NOT NULL, cijfers integer NOT NULL, punten integer NOT NULL, fouten integer NOT NULL,"
    " ms integer NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sessie (id uuid PRIMARY KEY, computer text NOT NULL, begin bigint NOT NULL,"
    " einde bigint, speler text NOT NULL, cijfers integer NOT NULL)",
    // One child's record in time order, as on this computer.
    "CREATE INDEX IF NOT EXISTS antwoord_overzicht ON antwoord (speler, tijd, eerste, onthouden_in, kolom, goed,"
    " gegeven, juist, ms)",
    "CREATE INDEX IF NOT EXISTS som_speler_tijd ON som (speler, tijd)",
    "CREATE INDEX IF NOT EXISTS sessie_speler_begin ON sessie (speler, begin)",
    // The class list: first answers per child, with and without a carry, from the index alone.
    "CREATE INDEX IF NOT EXISTS antwoord_klas ON antwoord (eerste, speler, onthouden_in, goed)",
    // A computer that may only add rows still checks the version. (Its inserts name no conflict target:
    // that would need the right to read the key column.)
    "GRANT SELECT ON klas_schema TO PUBLIC",
    "INSERT INTO klas_schema (versie) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM klas_schema)",
};

// Every value in its range, checked at the door for every row from now on. Rows already there are
// left as they are (NOT VALID): the readers skip those, and the schema can be brought up to date over
// a record that holds some.
QList<QByteArray> schema2()
{
    QList<QByteArray> uit;
    for (const auto& [tabel, bereik] : {std::pair{"antwoord", Geldig::antwoord()}, std::pair{"som", Geldig::som()},
                                        std::pair{"sessie", Geldig::sessie()}})
        uit << QByteArray("ALTER TABLE ") + tabel + " ADD CONSTRAINT " + tabel + "_bereik CHECK " + bereik.toUtf8() +
                   " NOT VALID";
    uit << "UPDATE klas_schema SET versie = 2";
    return uit;
}

// Any number, the same in every copy: the lock that lets one computer make the schema at a time.
constexpr qint64 schemaSlot = 0x72656b656e;

KlasSchema::Uitkomst mislukt(const QString& wat, const PgVerbinding& v)
{
    return {KlasSchema::Staat::Mislukt, wat, v.fout().tekst};
}
} // namespace

bool KlasSchema::verbind(const QString& naam, const QString& verbinding, QString* fout, int wachtS)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        *fout = QStringLiteral("Qt heeft geen PostgreSQL-stuurprogramma (pakket libqt6sql6-psql)");
        return false;
    }
    const KlasVerbinding::Ontleed o = KlasVerbinding::ontleed(verbinding);
    if (o.fout != KlasVerbinding::Fout::Geen) {
        *fout = KlasVerbinding::melding(o.fout);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), naam);
    // The driver puts these after a space and reads ';' as one: the quoted keyword form passes as it is.
    db.setConnectOptions(QString::fromUtf8(KlasVerbinding::alsTekst(KlasVerbinding::metTijden(o.opties, wachtS))));
    if (db.open()) {
        QSqlQuery q(db);
        if (q.exec(QString::fromUtf8(KlasVerbinding::tijdenSql())))
            return true;
        *fout = KlasVerbinding::verberg(q.lastError().text(), o.opties).simplified();
        db.close();
        return false;
    }
    *fout = KlasVerbinding::verberg(db.lastError().text(), o.opties).simplified();
    return false;
}

void KlasSchema::sluit(const QString& naam)
{
    if (!QSqlDatabase::contains(naam))
        return;
    QSqlDatabase::database(naam, false).close();
    QSqlDatabase::removeDatabase(naam);
}

KlasSchema::Uitkomst KlasSchema::zorgVoor(PgVerbinding& v, bool alleenDeEigenaar)
{
    auto leesVersie = [&v]() -> std::optional<int> {
        QString w;
        if (!v.voer("SELECT to_regclass('klas_schema') IS NOT NULL", {}, &w))
            return std::nullopt;
        if (w != QLatin1String("t"))
            return 0;
        if (!v.voer("SELECT COALESCE(MAX(versie), 0) FROM klas_schema", {}, &w))
            return std::nullopt;
        return w.toInt();
    };
    const auto nieuwer = [](int oud) -> Uitkomst {
        return {Staat::Nieuwer,
                QStringLiteral("de klasdatabase is van een nieuwere Reken-uil (schema %1) en blijft "
                               "zoals ze is; er wordt niets naartoe gestuurd")
                    .arg(oud),
                {}};
    };
    std::optional<int> oud = leesVersie();
    if (!oud)
        return mislukt(QStringLiteral("het klasschema is niet te lezen"), v);
    if (*oud > versie)
        return nieuwer(*oud);
    if (*oud == versie)
        return {Staat::Ok, {}, {}};
    // Read again under the lock: another computer may have done it meanwhile.
    bool goed = v.begin() && v.voer("SELECT pg_advisory_xact_lock(" + QByteArray::number(schemaSlot) + ")") &&
                (oud = leesVersie()).has_value();
    if (goed && *oud >= versie) {
        v.voer("COMMIT");
        return *oud > versie ? nieuwer(*oud) : Uitkomst{Staat::Ok, {}, {}};
    }
    for (const char* sql : schema1)
        goed = goed && (*oud >= 1 || v.voer(sql));
    for (const QByteArray& sql : schema2())
        goed = goed && v.voer(sql);
    if (goed && v.voer("COMMIT"))
        return {Staat::Ok, {}, {}};
    const Uitkomst u = mislukt(QStringLiteral("het klasschema kan niet gemaakt worden (rekenuil --klas-init met de "
                                              "rechten van de eigenaar maakt het)"),
                               v);
    if (v.isOpen())
        v.voer("ROLLBACK");
    // A computer that may only add rows sends on to tables of an earlier version: it checks its own
    // rows before they go. Only the owner brings them up to date.
    if (oud && *oud >= 1 && !alleenDeEigenaar && v.isOpen())
        return {Staat::Ok, {}, u.detail};
    return u;
}

KlasSchema::Uitkomst KlasSchema::maak(const QString& verbinding)
{
    const KlasVerbinding::Ontleed o = KlasVerbinding::ontleed(verbinding);
    if (o.fout != KlasVerbinding::Fout::Geen)
        return {Staat::Mislukt, KlasVerbinding::melding(o.fout), {}};
    PgVerbinding v;
    if (!v.open(o.opties, 5))
        return mislukt(QStringLiteral("de klasdatabase is niet bereikbaar"), v);
    return zorgVoor(v, true);
}
