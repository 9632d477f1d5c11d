#include "CsvExport.h"

#include "Opslag.h"
#include "RegularFile.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstring>

namespace {
const QStringList kolommen{"tijd",          "speler",  "cijfers", "kolom", "plaats", "onthouden_in",
                           "onthouden_uit", "gegeven", "juist",   "goed",  "ms",     "eerste"};

QString waarom(const RegularFile::Replaced& r)
{
    switch (r.how) {
    case RegularFile::Replace::Link:
        return QStringLiteral("het is een symbolische koppeling");
    case RegularFile::Replace::NotRegular:
        return QStringLiteral("het is geen gewoon bestand");
    case RegularFile::Replace::Locked:
        return QStringLiteral("het bestand is alleen-lezen");
    case RegularFile::Replace::FolderLocked:
        return QStringLiteral("de map is alleen-lezen");
    default:
        return QString::fromLocal8Bit(std::strerror(r.error));
    }
}
} // namespace

QByteArray CsvExport::veld(const QString& tekst)
{
    const QByteArray utf8 = tekst.toUtf8();
    if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r'))
        return utf8;
    QByteArray uit = utf8;
    uit.replace('"', "\"\"");
    return '"' + uit + '"';
}

QByteArray CsvExport::regel(const QStringList& velden)
{
    QByteArray uit;
    for (qsizetype i = 0; i < velden.size(); ++i) {
        if (i > 0)
            uit += ',';
        uit += veld(velden.at(i));
    }
    return uit + "\r\n";
}

CsvExport::Uitkomst CsvExport::exporteer(const QString& opslagPad, const QString& bestand, const QString& speler)
{
    Uitkomst u;
    QByteArray csv = regel(kolommen);
    Opslag opslag(opslagPad);
    const Opslag::Staat staat = opslag.open(Opslag::Modus::Lezen);
    if (staat != Opslag::Staat::Ok && staat != Opslag::Staat::Geen) {
        u.melding = QStringLiteral("de voortgang kan niet gelezen worden: ") + opslag.melding();
        return u;
    }
    if (staat == Opslag::Staat::Ok) {
        QSqlQuery q(opslag.db());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT ") + kolommen.join(QStringLiteral(", ")) + QStringLiteral(" FROM antwoord") +
                  (speler.isNull() ? QString() : QStringLiteral(" WHERE speler = ?")) +
                  QStringLiteral(" ORDER BY tijd, rowid"));
        if (!speler.isNull())
            q.addBindValue(speler);
        if (!q.exec()) {
            u.melding = QStringLiteral("de voortgang kan niet gelezen worden: ") + q.lastError().text();
            return u;
        }
        while (q.next()) {
            csv +=
                QDateTime::fromMSecsSinceEpoch(q.value(0).toLongLong(), Qt::UTC).toString(Qt::ISODateWithMs).toLatin1();
            csv += ',';
            csv += veld(q.value(1).toString());
            for (int i = 2; i < kolommen.size(); ++i) {
                csv += ',';
                csv += q.value(i).toString().toUtf8();
            }
            csv += "\r\n";
            ++u.antwoorden;
        }
    }
    const RegularFile::Replaced r = RegularFile::replace(bestand, csv);
    if (r.how != RegularFile::Replace::Ok) {
        u.melding = bestand + QStringLiteral(" kan niet geschreven worden: ") + waarom(r);
        return u;
    }
    u.gelukt = true;
    return u;
}
