#include "ScoreTabel.h"

#include <QIODevice>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace {
// Past this many bytes a file whose lines never end is not read any further.
constexpr qint64 MaxTeLezen = qint64(1) << 20;
constexpr qint64 OverslaanPerKeer = 64 * 1024;

// Drops an unfinished UTF-8 sequence at the end of a line that was cut, so the rest still decodes.
void knipOpTekenGrens(QByteArray& regel)
{
    while (!regel.isEmpty() && (uchar(regel.back()) & 0xC0) == 0x80)
        regel.chop(1);
    if (!regel.isEmpty() && uchar(regel.back()) >= 0xC0)
        regel.chop(1);
}

// Reads one line, line end included, keeping at most MaxRegelLengte bytes of it; the rest of a longer
// line is read and dropped. Returns false when no line is left or the reading budget is spent.
bool volgendeRegel(QIODevice& in, QByteArray& regel, qint64& gelezen)
{
    if (gelezen >= MaxTeLezen || in.atEnd())
        return false;
    regel = in.readLine(ScoreTabel::MaxRegelLengte + 1); // the size given counts a terminating NUL
    gelezen += regel.size();
    if (regel.isEmpty())
        return false;
    if (regel.endsWith('\n') || in.atEnd())
        return true;
    knipOpTekenGrens(regel);
    while (gelezen < MaxTeLezen) {
        const QByteArray rest = in.readLine(OverslaanPerKeer);
        gelezen += rest.size();
        if (rest.isEmpty() || rest.endsWith('\n'))
            break;
    }
    return true;
}
} // namespace

ScoreTabel ScoreTabel::lees(QIODevice& in)
{
    std::array<QByteArray, Regels> regels;
    qint64 gelezen = 0;
    for (int i = 0; i < Regels && volgendeRegel(in, regels[i], gelezen); ++i) {
    }
    // A byte order mark put there by an editor is not part of the first name.
    if (regels[0].startsWith("\xEF\xBB\xBF"))
        regels[0].remove(0, 3);

    ScoreTabel tabel;
    for (int p = 0; p < Posities; ++p) {
        const QByteArray* velden = &regels[p * VeldenPerResultaat];
        tabel.rij_[p] =
            Resultaat{leesNaam(velden[0]), leesGetal(velden[1]), leesGetal(velden[2]), leesGetal(velden[3])};
    }
    return tabel;
}

int ScoreTabel::lager(int punten) const
{
    return int(
        std::count_if(rij_.begin(), rij_.end(), [punten](const Resultaat& r) { return r.punten < punten; }));
}

bool ScoreTabel::neemOp(const Resultaat& nieuw)
{
    if (lager(nieuw.punten) == 0)
        return false;
    std::array<Resultaat, Posities + 1> werk;
    std::copy(rij_.begin(), rij_.end(), werk.begin());
    werk[Posities] = nieuw;
    // The exchange loop exactly as the game has always ordered its table: results with equal points
    // do not keep their earlier order.
    for (auto& j : werk)
        for (auto& k : werk)
            if (j.punten > k.punten)
                std::swap(j, k);
    std::copy(werk.begin(), werk.begin() + Posities, rij_.begin());
    return true;
}

QByteArray ScoreTabel::bytes() const
{
    static constexpr char regelEinde[] = "\r\n";
    QByteArray uit;
    for (const Resultaat& r : rij_) {
        uit += schrijfNaam(r.naam) + regelEinde;
        uit += schrijfGetal(r.sommen) + regelEinde;
        uit += schrijfGetal(r.cijfers) + regelEinde;
        uit += schrijfGetal(r.punten) + regelEinde;
    }
    return uit;
}

int ScoreTabel::leesGetal(QByteArrayView regel)
{
    regel = regel.trimmed();
    bool negatief = false;
    if (regel.startsWith('-') || regel.startsWith('+')) {
        negatief = regel.front() == '-';
        regel = regel.sliced(1);
    }
    // Saturates instead of overflowing, so a line of a hundred nines is just a very high score.
    constexpr qint64 grens = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 waarde = 0;
    for (char c : regel) {
        if (c < '0' || c > '9')
            break;
        waarde = std::min(waarde * 10 + (c - '0'), grens);
    }
    if (negatief)
        return int(-waarde);
    return int(std::min<qint64>(waarde, std::numeric_limits<int>::max()));
}

QByteArray ScoreTabel::schrijfGetal(int getal)
{
    const QByteArray cijfers = QByteArray::number(getal);
    return getal < 0 ? cijfers + ' ' : ' ' + cijfers + ' ';
}

QString ScoreTabel::leesNaam(QByteArrayView regel)
{
    regel = regel.trimmed();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString naam = utf8(regel);
    if (utf8.hasError())
        return QString::fromLatin1(regel);
    return naam;
}

QByteArray ScoreTabel::schrijfNaam(const QString& naam)
{
    // A line break inside a name would shift every field after it.
    QString regel = naam;
    regel.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return regel.toUtf8();
}
