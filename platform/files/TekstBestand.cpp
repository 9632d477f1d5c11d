/*
 * Turns a file's bytes into text or a reason why not. lees() opens and reads within the limit,
 * then lets alsTekst() judge the bytes; the Fout it returns is what reden() puts into words.
 */
#include "TekstBestand.h"

#include "RegularFile.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

QString TekstBestand::alsTekst(const QByteArray& bytes)
{
    // Random bytes nearly always hold a NUL or a control character, and else a byte that is no UTF-8.
    const bool stuurteken = std::any_of(bytes.begin(), bytes.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative without the cast and
        // count as a control character.
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') || b == 0x7F;
    });
    if (stuurteken)
        return {};
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString tekst = utf8.decode(bytes);
    if (utf8.hasError())
        return {};
    // Some editors begin a UTF-8 file with a byte order mark.
    if (tekst.startsWith(QChar(0xFEFF)))
        tekst.remove(0, 1);
    // Also an empty file is text.
    if (tekst.isNull())
        tekst = QLatin1String("");
    return tekst;
}

TekstBestand::Gelezen TekstBestand::lees(const QString& pad, qint64 maxBytes)
{
    QFile f;
    switch (RegularFile::openForReading(pad, f)) {
    case RegularFile::Open::Missing:
        return {Fout::Ontbreekt, {}};
    case RegularFile::Open::NotRegular:
        return {Fout::GeenBestand, {}};
    case RegularFile::Open::Failed:
        return {Fout::Onleesbaar, {}};
    case RegularFile::Open::Ok:
        break;
    }
    const std::optional<QByteArray> inhoud = RegularFile::readAll(f, maxBytes);
    if (!inhoud)
        return {Fout::TeGroot, {}};
    const QString tekst = alsTekst(*inhoud);
    // Null, not empty, means refused: an empty file gives Geen with an empty string.
    if (tekst.isNull())
        return {Fout::GeenTekst, {}};
    return {Fout::Geen, tekst};
}

QString TekstBestand::reden(Fout fout, qint64 maxBytes)
{
    switch (fout) {
    case Fout::Geen:
        break;
    case Fout::Ontbreekt:
        return QStringLiteral("bestaat niet");
    case Fout::GeenBestand:
        return QStringLiteral("is geen gewoon bestand");
    case Fout::Onleesbaar:
        return QStringLiteral("is niet te lezen");
    case Fout::TeGroot:
        // readAll() gives nothing for either cause, so the words name both. The division rounds
        // down: 1536 bytes becomes 1 kB.
        return QStringLiteral("is niet te lezen of groter dan %1 kB").arg(maxBytes / 1024);
    case Fout::GeenTekst:
        return QStringLiteral("is geen tekst");
    }
    return {};
}
