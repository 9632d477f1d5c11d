#include "KlasVerbinding.h"

#include <libpq-fe.h>

#include <memory>

KlasVerbinding::Ontleed KlasVerbinding::ontleed(const QString& verbinding)
{
    Ontleed uit;
    QByteArray tekst = verbinding.toUtf8();
    tekst.replace(';', ' ');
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
        if (sleutel.contains("password")) {
            uit.fout = Fout::Wachtwoord;
            uit.opties.clear();
            return uit;
        }
        const QByteArray waarde(o->val);
        // Only a URI's %3B can bring one back, and the driver would cut the value there.
        if (waarde.contains(';')) {
            uit.opties.clear();
            return uit;
        }
        uit.opties.emplace_back(sleutel, waarde);
    }
    uit.fout = Fout::Geen;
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
