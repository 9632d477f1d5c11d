/*
 * Opens a source for one question, leaves the reading to Overzicht, Schatting or CsvExport, and
 * lets go of the source again. EigenLezer does this with a local Opslag, KlasLezer with
 * verbonden() and sluit() around the read; these share naam_, which is empty while no connection
 * is held. Failures to open come back in the answer itself: as gelezen and melding in a list, as
 * an unread Overzicht, or as the melding of an export.
 */
#include "Lezer.h"

#include "Melding.h"

#include "Geldig.h"
#include "KlasSchema.h"
#include "Opslag.h"

#include <QSqlQuery>
#include <QVariant>

#include <atomic>

// Staat::Geen is no failure here: the list stays empty and gelezen stays true.
Lezer::Lijst EigenLezer::kinderen(Tijdvakken::Periode p, QDate)
{
    Lijst l;
    l.periode = p;
    Opslag opslag(pad_);
    const Opslag::Staat staat = opslag.open(Opslag::Modus::Lezen);
    if (staat == Opslag::Staat::Ok)
        l.kinderen = Overzicht::spelers(opslag.db(), &l.gelezen);
    else if (staat != Opslag::Staat::Geen)
        l = {{}, p, false, false, opslag.melding(), {}};
    // spelers() reports a failure through gelezen alone, so the reason is filled in here, before
    // the common opening words are put in front.
    if (!l.gelezen && l.melding.isEmpty())
        l.melding = pad_ + QStringLiteral(" is beschadigd");
    if (!l.gelezen)
        l.melding = QStringLiteral("De voortgang kan niet gelezen worden: ") + l.melding;
    return l;
}

Overzicht EigenLezer::kind(const QString& speler, Tijdvakken::Periode p, QDate vandaag)
{
    Opslag opslag(pad_);
    // Unlike in kinderen(), Staat::Geen gives an unread answer here too.
    if (opslag.open(Opslag::Modus::Lezen) != Opslag::Staat::Ok)
        return Overzicht::ongelezen(speler, p);
    Overzicht o = Overzicht::lees(opslag.db(), speler, p, vandaag);
    o.schatting = Schatting::lees(opslag.db(), speler);
    return o;
}

CsvExport::Uitkomst EigenLezer::bewaar(const QString& bestand, const QString& speler, CsvExport::Inhoud inhoud,
                                       const ::Periode& periode)
{
    if (inhoud == CsvExport::Inhoud::Samenvatting)
        return CsvExport::samenvatting(pad_, bestand, periode);
    return CsvExport::logboek(pad_, bestand, periode, speler);
}

EigenLezer::Wachtrij EigenLezer::wachtrij() const
{
    Wachtrij w;
    Opslag opslag(pad_);
    if (opslag.open(Opslag::Modus::Lezen) != Opslag::Staat::Ok)
        return w;
    QSqlQuery q(opslag.db());
    // Times outside 0 to maxTijd are passed over, so that one absurd value cannot become the
    // latest. Without a fitting row MAX gives NULL.
    if (q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM antwoord WHERE verzonden = 0),"
                              " (SELECT MAX(tijd) FROM antwoord WHERE verzonden = 1 AND tijd BETWEEN 0 AND %1)")
                   .arg(Geldig::maxTijd)) &&
        q.next()) {
        w.wachtend = q.value(0).toInt();
        if (!q.value(1).isNull())
            w.laatstVerstuurd = QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong());
    }
    return w;
}

KlasLezer::~KlasLezer()
{
    sluit();
}

void KlasLezer::sluit()
{
    if (!naam_.isEmpty())
        KlasSchema::sluit(naam_);
    naam_.clear();
}

bool KlasLezer::verbonden()
{
    // An exception during a read skips sluit() and leaves naam_ set; the next read then takes up
    // that connection.
    if (!naam_.isEmpty())
        return true;
    // Qt keeps connections by name for the whole process, so each attempt takes a new number,
    // across all readers: klasoverzicht-1, then klasoverzicht-2.
    static std::atomic<int> teller{0};
    const QString naam = QStringLiteral("klasoverzicht-%1").arg(++teller);
    QString fout;
    if (KlasSchema::verbind(naam, verbinding_, &fout, 3)) {
        naam_ = naam;
        return true;
    }
    KlasSchema::sluit(naam);
    // The driver's own words may name sockets and hosts: for whoever reads the terminal only.
    meldFout(QStringLiteral("klasdatabase: ") + fout);
    return false;
}

Lezer::Lijst KlasLezer::kinderen(Tijdvakken::Periode p, QDate vandaag)
{
    Lijst l;
    l.periode = p;
    l.metCijfers = true;
    if (!verbonden())
        return {{}, p, false, true, QStringLiteral("De klasdatabase is nu niet bereikbaar."), {}};
    l.kinderen = Overzicht::klas(QSqlDatabase::database(naam_, false), p, vandaag, &l.gelezen, &l.buiten);
    sluit();
    if (!l.gelezen)
        l.melding = QStringLiteral("De klasdatabase kan niet gelezen worden.");
    return l;
}

Overzicht KlasLezer::kind(const QString& speler, Tijdvakken::Periode p, QDate vandaag)
{
    Overzicht o = verbonden() ? Overzicht::lees(QSqlDatabase::database(naam_, false), speler, p, vandaag)
                              : Overzicht::ongelezen(speler, p);
    // Set after the choice, so that an unread overview carries it too.
    o.vanKlas = true;
    sluit();
    return o;
}

CsvExport::Uitkomst KlasLezer::bewaar(const QString& bestand, const QString&, CsvExport::Inhoud inhoud,
                                      const ::Periode& periode)
{
    if (!verbonden()) {
        CsvExport::Uitkomst u;
        u.melding = QStringLiteral("de klasdatabase is nu niet bereikbaar");
        return u;
    }
    CsvExport::Uitkomst u;
    {
        // The handle lives in this block only, so that it is gone before sluit() closes the
        // connection.
        const QSqlDatabase db = QSqlDatabase::database(naam_, false);
        u = inhoud == CsvExport::Inhoud::Samenvatting ? CsvExport::samenvatting(db, bestand, periode)
                                                      : CsvExport::logboek(db, bestand, periode);
    }
    sluit();
    return u;
}
