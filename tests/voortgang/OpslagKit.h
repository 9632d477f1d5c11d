#pragma once

#include "Opslag.h"
#include "Voortgang.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// Small helpers for tests that look into a record the way another tool would.
namespace OpslagKit {
inline Antwoord antwoord(const QString& speler, qint64 tijd, int kolom = 1, bool goed = true, bool in = false)
{
    Antwoord a;
    a.tijd = tijd;
    a.speler = speler;
    a.cijfers = 4;
    a.kolom = kolom;
    a.boven = kolom % 2 == 1;
    a.onthoudenIn = in;
    a.juist = 6;
    a.gegeven = goed ? 6 : 7;
    a.goed = goed;
    a.ms = 1200;
    return a;
}

// The rows of one query, each row's values joined by "|".
inline QStringList rijen(Opslag& opslag, const QString& sql)
{
    QStringList uit;
    QSqlQuery q(opslag.db());
    if (!q.exec(sql))
        return {QStringLiteral("fout: ") + sql};
    while (q.next()) {
        QStringList velden;
        for (int i = 0; i < q.record().count(); ++i)
            velden << q.value(i).toString();
        uit << velden.join(QLatin1Char('|'));
    }
    return uit;
}

inline QStringList lees(const QString& pad, const QString& sql)
{
    Opslag opslag(pad);
    if (opslag.open(Opslag::Modus::Lezen) != Opslag::Staat::Ok)
        return {QStringLiteral("niet te openen: ") + opslag.melding()};
    return rijen(opslag, sql);
}
} // namespace OpslagKit
