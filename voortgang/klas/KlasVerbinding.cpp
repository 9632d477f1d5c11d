#include "KlasVerbinding.h"

#include <libpq-fe.h>

#include <memory>

namespace {
// libpq takes a dbname that is itself a connection string or a URI as one, and reads the options in it.
bool breidtUit(const QByteArray& dbname)
{
    return dbname.contains('=') || dbname.startsWith("postgresql://") || dbname.startsWith("postgres://");
}

// The options `tekst` sets, as libpq reads them; a dbname it would expand is read the same way, so that
// no password hides in it. `diepte` bounds a dbname in a dbname in a dbname.
KlasVerbinding::Ontleed leesOpties(const QByteArray& tekst, int diepte)
{
    using KlasVerbinding::Fout;
    KlasVerbinding::Ontleed uit;
    char* melding = nullptr;
    // libpq's own message may quote the string, password and all: it is never shown.
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> opties(
        PQconninfoParse(tekst.constData(), &melding), PQconninfoFree);
    PQfreemem(melding);
    if (!opties)
        return uit;
    for (const PQconninfoOption* o = opties.get(); o->keyword; ++o) {
        if (!o->val)
            continue;
        const QByteArray sleutel(o->keyword);
        // "password", and "sslpassword" for the key of a client certificate.
        if (sleutel.contains("password"))
            return {Fout::Wachtwoord, {}};
        const QByteArray waarde(o->val);
        // Only a URI's %3B can bring one back, and the driver would cut the value there.
        if (waarde.contains(';'))
            return uit;
        if (sleutel == "dbname" && breidtUit(waarde)) {
            if (diepte >= 3)
                return uit;
            const KlasVerbinding::Ontleed binnen = leesOpties(waarde, diepte + 1);
            if (binnen.fout != Fout::Geen)
                return {binnen.fout, {}};
        }
        uit.opties.emplace_back(sleutel, waarde);
    }
    uit.fout = Fout::Geen;
    return uit;
}
} // namespace

KlasVerbinding::Ontleed KlasVerbinding::ontleed(const QString& verbinding)
{
    QByteArray tekst = verbinding.toUtf8();
    tekst.replace(';', ' ');
    return leesOpties(tekst, 0);
}

QString KlasVerbinding::verberg(const QString& bericht, const Opties& opties)
{
    QString uit = bericht;
    for (const auto& [sleutel, waarde] : opties) {
        // The server quotes the database and the user it was asked for; either may be a whole setting.
        if (sleutel != "dbname" && sleutel != "user")
            continue;
        // Quoted, as the server quotes names: a short user name is no part of other words then.
        if (!waarde.isEmpty())
            uit.replace(QLatin1Char('"') + QString::fromUtf8(waarde) + QLatin1Char('"'), QStringLiteral("\"***\""));
    }
    return uit;
}

QString KlasVerbinding::reden(Fout fout)
{
    if (fout == Fout::Wachtwoord)
        return QStringLiteral("noemt een wachtwoord; zet dat in ~/.pgpass of pg_service.conf");
    return QStringLiteral("is geen verbinding die PostgreSQL kan lezen (sleutel=waarde of postgresql://)");
}

QString KlasVerbinding::melding(Fout fout)
{
    return QStringLiteral("de instelling van de klasdatabase ") + reden(fout);
}

KlasVerbinding::Opties KlasVerbinding::metTijden(const Opties& opties, int wachtS)
{
    Opties uit{
        {"connect_timeout", QByteArray::number(wachtS)},
        {"application_name", "rekenuil"},
        // A server that went away without a word is noticed within half a minute, not hours.
        {"keepalives", "1"},
        {"keepalives_idle", "10"},
        {"keepalives_interval", "5"},
        {"keepalives_count", "3"},
        {"tcp_user_timeout", "20000"},
    };
    uit.insert(uit.end(), opties.begin(), opties.end());
    return uit;
}

QByteArray KlasVerbinding::tijdenSql()
{
    return "SELECT set_config('statement_timeout', '" + QByteArray::number(statementMs) +
           "', false), set_config('lock_timeout', '" + QByteArray::number(lockMs) + "', false)";
}

QByteArray KlasVerbinding::tijdenInTransactieSql()
{
    return "SELECT set_config('statement_timeout', '" + QByteArray::number(statementMs) +
           "', true), set_config('lock_timeout', '" + QByteArray::number(lockMs) + "', true)";
}

QByteArray KlasVerbinding::alsTekst(const Opties& opties)
{
    QByteArray uit;
    for (const auto& [sleutel, waarde] : opties) {
        QByteArray w = waarde;
        w.replace('\\', "\\\\").replace('\'', "\\'");
        if (!uit.isEmpty())
            uit += ' ';
        uit += sleutel + "='" + w + '\'';
    }
    return uit;
}
