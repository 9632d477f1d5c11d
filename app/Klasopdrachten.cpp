/*
 * Checks the class database's settings and carries out two removals through KlasBeheer, by age and
 * by name. Both removals return an exit status: 0 after success, 1 when the removal was
 * impossible, declined or failed, and 2 from wis when it has no way to ask. The question and the
 * results go to out, failures through meldFout.
 */
#include "Klasopdrachten.h"

#include "Bewaartermijn.h"
#include "KlasBeheer.h"
#include "Melding.h"
#include "ProgramFolder.h"

#include <QStringList>

#include <istream>
#include <ostream>

namespace {
std::string lokaal(const QString& tekst)
{
    return tekst.toLocal8Bit().toStdString();
}

// Gives the status 1 that opruimen and wis return as their own, so a failed database call is
// reported in one way.
int mislukt(const KlasBeheer::Uitkomst& u)
{
    meldFout(u.melding);
    if (!u.detail.isEmpty())
        meldDetail(u.detail);
    return 1;
}
} // namespace

std::optional<KlasInstelling> Klasopdrachten::ingesteld(const KlasInstelling& klas)
{
    // A melding already in the settings ends the check first; the text about a missing database is
    // for settings that are merely absent.
    if (!klas.melding.isEmpty()) {
        meldFout(klas.melding);
        return std::nullopt;
    }
    if (!klas.aan()) {
        // mid(0, 1) gives an empty list when there is no system file, and empty paths are dropped
        // below, so the message names at most two files.
        QStringList bestanden = ProgramFolder::systemSettingsFiles().mid(0, 1);
        bestanden.prepend(ProgramFolder::userSettingsFile());
        bestanden.removeAll(QString());
        meldFout(QStringLiteral("er is geen klasdatabase ingesteld (REKENUIL_KLAS, of verbinding= onder [klas] in ") +
                 bestanden.join(QStringLiteral(" of ")) + QStringLiteral(")"));
        return std::nullopt;
    }
    return klas;
}

int Klasopdrachten::opruimen(const QString& verbinding, int maanden, std::ostream& out)
{
    // Stops before a limit is worked out or the database is reached.
    if (maanden <= 0) {
        meldFout(QStringLiteral("er is geen bewaartermijn ingesteld (bewaren= onder [voortgang], in maanden); er "
                                "wordt niets verwijderd"));
        return 1;
    }
    const KlasBeheer::Uitkomst u = KlasBeheer::ruimOp(verbinding, Bewaartermijn::grens(maanden));
    if (!u.gelukt)
        return mislukt(u);
    out << lokaal(QStringLiteral("Ouder dan %1 maanden, verwijderd uit de klasdatabase: %2.")
                      .arg(maanden)
                      .arg(Bewaartermijn::telling(u)))
        << std::endl;
    return 0;
}

int Klasopdrachten::wis(const QString& verbinding, const std::string& naam, bool ja, bool terminal, std::istream& in,
                        std::ostream& out)
{
    const QString gevraagd = QString::fromLocal8Bit(naam.c_str());
    // Comes before the database is read, so a script that forgot --ja gets its answer without a
    // connection.
    if (!ja && !terminal) {
        meldFout(QStringLiteral("--klas-wis vraagt eerst of het zeker is, en dat kan alleen op een terminal; zet er "
                                "--ja achter om het zonder vraag te doen"));
        return 2;
    }
    KlasBeheer::Uitkomst gelezen;
    // The names found here, not the typed one, go into the question and on to KlasBeheer::wis, so
    // what is removed is what was confirmed. gelezen is tested before the empty list, because a
    // failed read must not pass for an unknown child.
    const QStringList namen = KlasBeheer::namen(verbinding, gevraagd, &gelezen);
    if (!gelezen.gelukt)
        return mislukt(gelezen);
    if (namen.isEmpty()) {
        meldFout(QStringLiteral("de klasdatabase kent niemand die %1 heet; er is niets verwijderd").arg(gevraagd));
        return 1;
    }
    const QString wie = namen.join(QStringLiteral(", "));
    if (!ja) {
        out << lokaal(QStringLiteral("Alles van %1 uit de klasdatabase verwijderen? Dat kan niet ongedaan gemaakt "
                                     "worden. Typ ja om door te gaan: ")
                          .arg(wie))
            << std::flush;
        std::string antwoord;
        // At the end of input antwoord stays empty, which counts as a refusal; " JA " is accepted.
        std::getline(in, antwoord);
        if (QString::fromLocal8Bit(antwoord.c_str()).trimmed().toLower() != QLatin1String("ja")) {
            out << "Er is niets verwijderd." << std::endl;
            return 1;
        }
    }
    const KlasBeheer::Uitkomst u = KlasBeheer::wis(verbinding, namen);
    if (!u.gelukt)
        return mislukt(u);
    out << lokaal(QStringLiteral("Verwijderd uit de klasdatabase: %1 van %2.").arg(Bewaartermijn::telling(u), wie))
        << std::endl;
    return 0;
}
