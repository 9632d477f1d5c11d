/*
 * Reads the score table from disk and offers new results to it, turning each outcome into a state
 * and, on failure, a Dutch sentence. Both public functions read through leesTabel, which keeps "no
 * file" (an empty table) apart from "unreadable" (no table at all). BewaarScore lets the table
 * judge the result in memory and replaces the file only when it was taken in. Causes travel as
 * errno values or static texts, so no step throws or logs.
 */
#include "ScoreBestand.h"

#include "RegularFile.h"
#include "ScoreTabel.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace {
using Staat = BewaarUitslag::Staat;

BewaarUitslag mislukt(const char* reden)
{
    return {Staat::Mislukt, QString::fromUtf8(reden)};
}

const char* nietGewoon(const QString& path)
{
    return QFileInfo(path).isDir() ? "Op de plaats van het scorebestand staat een map."
                                   : "Op de plaats van het scorebestand staat iets anders dan een gewoon bestand.";
}

// Why a table could not be written, told by the errno of the step that failed.
const char* schrijfReden(int fout)
{
    // Several causes share a text, and any errno not listed, 0 included, gets the general
    // sentence.
    switch (fout) {
    case EACCES:
    case EPERM:
        return "Reken-uil heeft geen toestemming om het scorebestand te schrijven.";
    case EROFS:
        return "De schijf met het scorebestand kan alleen gelezen worden.";
    case ENOSPC:
        return "De schijf is vol.";
    case EDQUOT:
        return "Deze gebruiker mag niets meer op de schijf bijzetten.";
    case EFBIG:
        return "Het scorebestand wordt groter dan is toegestaan.";
    case ENOENT:
        return "De map voor het scorebestand bestaat niet.";
    case ENOTDIR:
        return "Waar de map voor het scorebestand hoort, staat een bestand.";
    case EIO:
        return "De schijf gaf een fout bij het schrijven.";
    default:
        return "Het scorebestand kon niet worden geschreven.";
    }
}

// A missing file is an empty table. A file that is there but cannot be read (a FIFO, a folder, a
// file without read permission) gives nothing but the reason, so that no rewrite replaces a table
// that may still be good.
std::optional<ScoreTabel> leesTabel(const QString& path, const char** reden = nullptr)
{
    // Fills in the reason only for a caller that asked for one; leesScores passes no pointer.
    const auto fout = [reden](const char* waarom) {
        if (reden)
            *reden = waarom;
        return std::nullopt;
    };
    QFile bestand;
    // Cleared first, so that a permission error left by an earlier call cannot pick the wrong
    // sentence under Failed.
    errno = 0;
    switch (RegularFile::openForReading(path, bestand)) {
    case RegularFile::Open::Missing:
        return ScoreTabel{};
    case RegularFile::Open::Ok:
        break;
    case RegularFile::Open::NotRegular:
        return fout(nietGewoon(path));
    case RegularFile::Open::Failed:
        return fout(errno == EACCES || errno == EPERM ? "Reken-uil mag het scorebestand niet lezen."
                                                      : "Het scorebestand kan niet worden gelezen.");
    }
    ScoreTabel tabel = ScoreTabel::lees(bestand);
    // Reading stops quietly at a device error and leaves the remaining fields empty. Without this
    // check BewaarScore could write such a half-read table back over the full one.
    if (bestand.error() != QFileDevice::NoError)
        return fout("Het scorebestand kan niet worden gelezen.");
    return tabel;
}
} // namespace

BewaarUitslag BewaarScore(const QString& path, const Resultaat& nieuw)
{
    if (path.isEmpty())
        return mislukt("Er is geen thuismap om de scores in te bewaren.");
    const char* reden = nullptr;
    std::optional<ScoreTabel> tabel = leesTabel(path, &reden);
    if (!tabel)
        return mislukt(reden);
    // With 50, 40, 30, 20 and 10 stored, 10 points change nothing and 11 enter. A missing file
    // counts as five zeros, so a result of 0 points does not create it.
    if (!tabel->neemOp(nieuw))
        return {Staat::NietNodig, {}};
    const RegularFile::Replaced gedaan = RegularFile::replace(path, tabel->bytes());
    switch (gedaan.how) {
    case RegularFile::Replace::Ok:
        return {Staat::Bewaard, {}};
    case RegularFile::Replace::Link:
        return mislukt("Het scorebestand is een koppeling naar een ander bestand, en daarin schrijft Reken-uil niet.");
    case RegularFile::Replace::NotRegular:
        return mislukt(nietGewoon(path));
    case RegularFile::Replace::Locked:
        return mislukt("Het scorebestand mag niet worden veranderd.");
    case RegularFile::Replace::FolderLocked:
        return mislukt("In de map van het scorebestand mag niets worden veranderd.");
    // Only this outcome is explained by its error number, below the switch.
    case RegularFile::Replace::Failed:
        break;
    }
    return mislukt(schrijfReden(gedaan.error));
}

QList<Resultaat> leesScores(const QString& path)
{
    // An unreadable file shows as five empty results, just like a missing one; the reason is
    // dropped here.
    return leesTabel(path).value_or(ScoreTabel{}).posities();
}
