#include "KlasLijst.h"

#include "Naamsleutel.h"
#include "ProgramFolder.h"
#include "RegularFile.h"
#include "Speler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
// A class list of a thousand names is some 20 kB.
constexpr qint64 maxBytes = 256 * 1024;
} // namespace

KlasLijst::KlasLijst(const QStringList& regels)
{
    for (const QString& regel : regels) {
        const QString naam = Speler::schoon(regel).trimmed();
        if (naam.isEmpty() || naam.startsWith(QLatin1Char('#')))
            continue;
        const QString s = sleutel(naam);
        if (sleutels_.contains(s))
            continue;
        namen_.append(naam);
        sleutels_.append(s);
    }
}

QString KlasLijst::sleutel(const QString& naam)
{
    return Naamsleutel::sleutel(naam);
}

QString KlasLijst::kies(const QString& getypt) const
{
    const qsizetype i = sleutels_.indexOf(sleutel(getypt));
    return i < 0 ? getypt : namen_.at(i);
}

KlasLijst::Gelezen KlasLijst::lees(const QString& instellingen)
{
    if (instellingen.isEmpty() || !QFileInfo::exists(instellingen))
        return {};
    const QSettings s(instellingen, QSettings::IniFormat);
    // The settings reader splits a value at its commas; a file name may hold some.
    QString pad = s.value(QStringLiteral("klas/leerlingen")).toStringList().join(QLatin1Char(',')).trimmed();
    if (pad.isEmpty())
        return {};
    if (pad.startsWith(QLatin1String("~/")))
        pad = QDir(ProgramFolder::homeFolder()).filePath(pad.mid(2));
    // A name without a folder lies beside the settings file.
    return leesBestand(QFileInfo(instellingen).dir().filePath(pad));
}

KlasLijst::Gelezen KlasLijst::leesBestand(const QString& pad)
{
    const auto niet = [&pad](const QString& waarom) {
        return Gelezen{{}, QStringLiteral("de klaslijst %1 %2; de namen worden niet aangeboden").arg(pad, waarom)};
    };
    QFile f;
    switch (RegularFile::openForReading(pad, f)) {
    case RegularFile::Open::Missing:
        return niet(QStringLiteral("bestaat niet"));
    case RegularFile::Open::NotRegular:
        return niet(QStringLiteral("is geen gewoon bestand"));
    case RegularFile::Open::Failed:
        return niet(QStringLiteral("is niet te lezen"));
    case RegularFile::Open::Ok:
        break;
    }
    const std::optional<QByteArray> inhoud = RegularFile::readAll(f, maxBytes);
    if (!inhoud)
        return niet(QStringLiteral("is niet te lezen of groter dan %1 kB").arg(maxBytes / 1024));
    QString tekst = QString::fromUtf8(*inhoud);
    // Some editors begin a UTF-8 file with a byte order mark.
    if (tekst.startsWith(QChar(0xFEFF)))
        tekst.remove(0, 1);
    KlasLijst lijst(tekst.split(QLatin1Char('\n')));
    if (lijst.namen_.size() > maxNamen)
        return niet(QStringLiteral("heeft meer dan %1 namen").arg(maxNamen));
    return {lijst, {}};
}
