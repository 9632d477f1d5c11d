#include "ScoreBestand.h"

#include "ScoreTabel.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {
// A missing file is an empty table. A file that is there but cannot be read gives nothing, so that
// no rewrite replaces a table that may still be good.
std::optional<ScoreTabel> leesTabel(const QString& path)
{
    if (!QFileInfo::exists(path))
        return ScoreTabel{};
    QFile bestand(path);
    if (!bestand.open(QIODevice::ReadOnly))
        return std::nullopt;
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
    // The new table goes to a fresh file beside the old one, which it replaces only when complete.
    // Unbuffered, so that a short write (disk full) shows here: a buffered QSaveFile would commit the
    // part that fitted.
    QSaveFile bestand(path);
    if (!bestand.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = tabel->bytes();
    if (bestand.write(bytes) != bytes.size()) {
        bestand.cancelWriting();
        return false;
    }
    return bestand.commit();
}

QList<Resultaat> leesScores(const QString& path)
{
    return leesTabel(path).value_or(ScoreTabel{}).posities();
}
