#include "ScoreBestand.h"

#include "RegularFile.h"
#include "ScoreTabel.h"

#include <QFile>

#include <optional>

namespace {
// A missing file is an empty table. A file that is there but cannot be read (a FIFO, a folder, a
// file without read permission) gives nothing, so that no rewrite replaces a table that may still
// be good.
std::optional<ScoreTabel> leesTabel(const QString& path)
{
    QFile bestand;
    switch (RegularFile::openForReading(path, bestand)) {
    case RegularFile::Open::Missing:
        return ScoreTabel{};
    case RegularFile::Open::Ok:
        break;
    case RegularFile::Open::NotRegular:
    case RegularFile::Open::Failed:
        return std::nullopt;
    }
    ScoreTabel tabel = ScoreTabel::lees(bestand);
    if (bestand.error() != QFileDevice::NoError)
        return std::nullopt;
    return tabel;
}
} // namespace

bool BewaarScore(const QString& path, const Resultaat& nieuw)
{
    std::optional<ScoreTabel> tabel = leesTabel(path);
    if (!tabel || !tabel->neemOp(nieuw))
        return false;
    return RegularFile::replace(path, tabel->bytes()) == RegularFile::Replace::Ok;
}

QList<Resultaat> leesScores(const QString& path)
{
    return leesTabel(path).value_or(ScoreTabel{}).posities();
}
