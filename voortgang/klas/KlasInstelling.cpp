#include "KlasInstelling.h"

#include "KlasVerbinding.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>

namespace {
// A service name alone is a connection string too: libpq reads "service=NAME".
QString alsVerbinding(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty() || t.contains(QLatin1Char('=')) || t.contains(QLatin1String("://")))
        return t;
    return QStringLiteral("service=") + t;
}

KlasInstelling uit(const QString& verbinding, const QString& waar)
{
    KlasInstelling k;
    const QString v = alsVerbinding(verbinding);
    if (v.isEmpty())
        return k;
    const KlasVerbinding::Ontleed o = KlasVerbinding::ontleed(v);
    if (o.fout != KlasVerbinding::Fout::Geen) {
        k.melding = waar + QLatin1Char(' ') + KlasVerbinding::reden(o.fout) +
                    QStringLiteral("; de klas wordt niet bijgehouden");
        return k;
    }
    k.verbinding = v;
    return k;
}
} // namespace

QString KlasInstelling::bestand()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(xdg))
        return QDir(xdg).filePath(QStringLiteral("rekenuil/rekenuil.conf"));
    const QString thuis = ProgramFolder::homeFolder();
    if (thuis.isEmpty())
        return {};
    return QDir(thuis).filePath(QStringLiteral(".config/rekenuil/rekenuil.conf"));
}

KlasInstelling KlasInstelling::lees()
{
    return lees(qEnvironmentVariableIsSet("REKENUIL_KLAS") ? qEnvironmentVariable("REKENUIL_KLAS") : QString(),
                bestand());
}

KlasInstelling KlasInstelling::lees(const QString& omgeving, const QString& pad)
{
    if (!omgeving.isNull())
        return uit(omgeving, QStringLiteral("REKENUIL_KLAS"));
    if (pad.isEmpty() || !QFile::exists(pad))
        return {};
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        KlasInstelling k;
        k.melding = pad + QStringLiteral(" is niet te lezen (") + f.errorString() +
                    QStringLiteral("); de klas wordt niet bijgehouden");
        return k;
    }
    // A small INI file: [groep] lines, sleutel=waarde lines, comments after # or ;.
    QString groep;
    QString verbinding;
    int nummer = 0;
    while (!f.atEnd()) {
        ++nummer;
        const QString regel = QString::fromUtf8(f.readLine()).trimmed();
        if (regel.isEmpty() || regel.startsWith(QLatin1Char('#')) || regel.startsWith(QLatin1Char(';')))
            continue;
        if (regel.startsWith(QLatin1Char('[')) && regel.endsWith(QLatin1Char(']'))) {
            groep = regel.mid(1, regel.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype is = regel.indexOf(QLatin1Char('='));
        if (is <= 0) {
            KlasInstelling k;
            // The line itself is not repeated: it may be a connection written without its key,
            // password and all.
            k.melding = QStringLiteral("%1, regel %2 is geen sleutel=waarde; de klas wordt niet bijgehouden")
                            .arg(pad)
                            .arg(nummer);
            return k;
        }
        if (groep == QLatin1String("klas") && regel.left(is).trimmed().toLower() == QLatin1String("verbinding"))
            verbinding = regel.mid(is + 1).trimmed();
    }
    return uit(verbinding, pad);
}
