#include "OefenStart.h"

#include "Opslag.h"

#include <QSqlQuery>
#include <QVariant>

Leerling OefenStart::lees(QSqlDatabase db, const QString& speler)
{
    Leerling l;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT onthouden_in, plaats, onthouden_uit, goed, ms FROM antwoord"
                             " WHERE speler = ? AND eerste = 1 ORDER BY tijd, rowid"));
    q.addBindValue(speler);
    if (q.exec()) {
        QList<Poging> pogingen;
        while (q.next())
            pogingen.append({Soort::index(q.value(0).toBool(), q.value(1).toString() == QLatin1String("boven"),
                                          q.value(2).toBool()),
                             q.value(3).toBool(), q.value(4).toInt()});
        l.model.speelNa(pogingen);
    }
    // A record from before the choice existed has no such table: the mode is off.
    QSqlQuery m(db);
    m.prepare(QStringLiteral("SELECT op_maat FROM speler_instelling WHERE speler = ?"));
    m.addBindValue(speler);
    l.opMaat = m.exec() && m.next() && m.value(0).toInt() != 0;
    return l;
}

Leerling OefenStart::lees(const QString& pad, const QString& speler)
{
    Opslag opslag(pad);
    if (opslag.open(Opslag::Modus::Lezen) != Opslag::Staat::Ok)
        return {};
    return lees(opslag.db(), speler);
}
