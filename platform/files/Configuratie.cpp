/*
 * Gathers settings from files and environment into one table and then turns some of them into
 * typed fields. Every source passes through zet, which overwrites an earlier value unless the key
 * is locked, so the order in which lees calls the sources is the order of precedence. ontleed runs
 * once after all of them and sees only the winners. Problems never stop the reading; they become
 * lines in meldingen_.
 */
#include "Configuratie.h"

#include "ProgramFolder.h"
#include "TekstBestand.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

const Configuratie::Variabele Configuratie::variabelen[1] = {{"REKENUIL_KLAS", "klas", "verbinding"}};

namespace {
const QString beheer = QStringLiteral("beheer");

QString naam(const QString& groep, const QString& sleutel)
{
    // Both parts are lowered here, so storing and looking up meet on the same key: "Klas" and
    // "Leerlingen" give "klas/leerlingen".
    return groep.toLower() + QLatin1Char('/') + sleutel.toLower();
}

std::optional<bool> aanOfUit(const QString& tekst)
{
    static const QStringList aan{"aan", "ja", "1", "true", "on"};
    static const QStringList uit{"uit", "nee", "0", "false", "off"};
    const QString t = tekst.trimmed().toLower();
    if (aan.contains(t))
        return true;
    if (uit.contains(t))
        return false;
    return std::nullopt;
}
} // namespace

Configuratie Configuratie::lees()
{
    return lees(ProgramFolder::systemSettingsFiles(), ProgramFolder::userSettingsFile(),
                QProcessEnvironment::systemEnvironment());
}

Configuratie Configuratie::lees(const QStringList& systeem, const QString& gebruiker,
                                const QProcessEnvironment& omgeving)
{
    Configuratie c;
    // The least important first: each later file wins.
    for (auto i = systeem.crbegin(); i != systeem.crend(); ++i)
        c.leesBestand(*i, true);
    if (!gebruiker.isEmpty())
        c.leesBestand(gebruiker, false);
    for (const Variabele& v : variabelen) {
        const QString n = QLatin1String(v.naam);
        // Set but empty counts: REKENUIL_KLAS= turns the class database off.
        if (omgeving.contains(n))
            c.zet(QLatin1String(v.groep), QLatin1String(v.sleutel), {omgeving.value(n), n}, false);
    }
    // Must come last: parsed earlier, the typed fields would miss what a later source sets.
    c.ontleed();
    return c;
}

void Configuratie::leesBestand(const QString& pad, bool systeem)
{
    const TekstBestand::Gelezen g = TekstBestand::lees(pad, maxBytes);
    // A missing file is normal and passes in silence; any other failure is reported.
    if (g.fout == TekstBestand::Fout::Ontbreekt)
        return;
    if (g.fout != TekstBestand::Fout::Geen) {
        meldingen_.append(pad + QLatin1Char(' ') + TekstBestand::reden(g.fout, maxBytes) +
                          QStringLiteral(" en wordt overgeslagen"));
        return;
    }
    struct Regel {
        QString groep, sleutel, waarde;
    };
    // Lines are held back until the whole file is read, since a bad line further down still
    // cancels the good ones above it in the same group.
    std::vector<Regel> regels;
    // Kept by group name, so a group that is opened twice in a file is dropped in both places.
    QSet<QString> kapot;
    QString groep;
    int nummer = 0;
    for (const QString& r : g.tekst.split(QLatin1Char('\n'))) {
        // Counted before blank lines and comments are skipped, so the number in a message is the
        // real line in the file.
        ++nummer;
        const QString regel = r.trimmed();
        if (regel.isEmpty() || regel.startsWith(QLatin1Char('#')) || regel.startsWith(QLatin1Char(';')))
            continue;
        if (regel.startsWith(QLatin1Char('[')) && regel.endsWith(QLatin1Char(']'))) {
            groep = regel.mid(1, regel.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype is = regel.indexOf(QLatin1Char('='));
        // Covers a line without "=" (-1) and one with nothing before it (0). Only the first "="
        // splits, so a value may hold more of them.
        if (is <= 0) {
            // The line itself is not repeated: it may be a connection, password and all.
            if (!kapot.contains(groep))
                meldingen_.append(
                    QStringLiteral("%1, regel %2 is geen sleutel=waarde; [%3] in dat bestand telt niet mee")
                        .arg(pad)
                        .arg(nummer)
                        .arg(groep));
            kapot.insert(groep);
            continue;
        }
        regels.push_back({groep, regel.left(is).trimmed().toLower(), regel.mid(is + 1).trimmed()});
    }
    for (const Regel& r : regels)
        if (!kapot.contains(r.groep))
            zet(r.groep, r.sleutel, {r.waarde, pad}, systeem);
}

void Configuratie::zet(const QString& groep, const QString& sleutel, const Waarde& w, bool systeem)
{
    const QString n = naam(groep, sleutel);
    // System files may still override each other here, because they are all read before the user's
    // file; the lock only stops what comes after them.
    if (vast_.contains(n) && !systeem) {
        meldingen_.append(QStringLiteral("%1: %2= onder [%3] is voor deze computer vastgezet in %4")
                              .arg(w.bron, sleutel, groep, waarden_.value(n).bron));
        return;
    }
    // The key is locked even if its value later proves unreadable; ontleed then applies the
    // stricter reading.
    if (systeem && groep == beheer)
        vast_.insert(n);
    waarden_.insert(n, w);
}

Configuratie::Waarde Configuratie::waarde(const QString& groep, const QString& sleutel) const
{
    return waarden_.value(naam(groep, sleutel));
}

void Configuratie::ontleed()
{
    // A value that cannot be read under [beheer] counts as the stricter choice: it was set to keep
    // something closed.
    const auto schakelaar = [this](const char* sleutel, bool streng, bool& uitkomst) {
        // An unset key returns early and leaves the field at its default from the header.
        const Waarde w = waarde(beheer, QLatin1String(sleutel));
        if (!w.gezet())
            return;
        const std::optional<bool> b = aanOfUit(w.tekst);
        if (!b)
            meldingen_.append(
                QStringLiteral("%1: %2= onder [beheer] is geen aan of uit; het geldt als %3")
                    .arg(w.bron, QLatin1String(sleutel), streng ? QStringLiteral("aan") : QStringLiteral("uit")));
        uitkomst = b.value_or(streng);
    };
    // The second argument is the strict side: poort=misschien counts as on, so the gate is asked,
    // while voortgang=misschien counts as off.
    schakelaar("poort", true, poort_);
    schakelaar("voortgang", false, voortgangInSpel_);

    const Waarde b = waarde(QStringLiteral("voortgang"), QStringLiteral("bewaren"));
    if (b.gezet()) {
        bool getal = false;
        const int maanden = b.tekst.trimmed().toInt(&getal);
        // 1 and 1200 are both accepted; 0, 1201 or "12 maanden" leave bewaren_ empty, and with it
        // no limit.
        if (getal && maanden >= 1 && maanden <= maxMaanden)
            bewaren_ = maanden;
        else
            meldingen_.append(
                QStringLiteral(
                    "%1: bewaren= onder [voortgang] is geen aantal maanden van 1 tot %2; er wordt niets verwijderd")
                    .arg(b.bron)
                    .arg(maxMaanden));
    }
}

QString Configuratie::klasLijst() const
{
    // No environment variable stands for this key, so bron is a file's path here and its folder
    // can serve as the base below.
    const Waarde w = waarde(QStringLiteral("klas"), QStringLiteral("leerlingen"));
    QString pad = w.tekst.trimmed();
    // Quotes come off before the test for ~/, so a quoted home path works too. The size test keeps
    // a lone quote from counting as both opening and closing one.
    if (pad.size() >= 2 && pad.startsWith(QLatin1Char('"')) && pad.endsWith(QLatin1Char('"')))
        pad = pad.mid(1, pad.size() - 2);
    if (pad.isEmpty())
        return {};
    if (pad.startsWith(QLatin1String("~/"))) {
        const QString thuis = ProgramFolder::homeFolder();
        return thuis.isEmpty() ? QString() : QDir::cleanPath(QDir(thuis).filePath(pad.mid(2)));
    }
    // A name without a folder lies beside the file that names it.
    return QDir::cleanPath(QFileInfo(w.bron).dir().filePath(pad));
}
