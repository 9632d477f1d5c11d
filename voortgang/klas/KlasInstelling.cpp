/*
 * Turns the configured text into a class connection string, or into a message when it is refused;
 * an empty setting gives neither.
 */
#include "KlasInstelling.h"

#include "Configuratie.h"
#include "KlasVerbinding.h"

namespace {
// A service name alone is a connection string too: libpq reads "service=NAME".
QString alsVerbinding(const QString& tekst)
{
    const QString t = tekst.trimmed();
    // "school" becomes "service=school"; a text with "=" or "://" already is a connection string
    // and passes through.
    if (t.isEmpty() || t.contains(QLatin1Char('=')) || t.contains(QLatin1String("://")))
        return t;
    return QStringLiteral("service=") + t;
}
} // namespace

KlasInstelling KlasInstelling::uit(const Configuratie& configuratie)
{
    const Configuratie::Waarde w = configuratie.waarde(QStringLiteral("klas"), QStringLiteral("verbinding"));
    KlasInstelling k;
    const QString v = alsVerbinding(w.tekst);
    if (v.isEmpty())
        return k;
    const KlasVerbinding::Ontleed o = KlasVerbinding::ontleed(v);
    if (o.fout != KlasVerbinding::Fout::Geen) {
        // `verbinding` stays empty here, so aan() is false.
        k.melding = w.bron + QLatin1Char(' ') + KlasVerbinding::reden(o.fout) +
                    QStringLiteral("; de klas wordt niet bijgehouden");
        return k;
    }
    k.verbinding = v;
    return k;
}
