/*
 * Walks the chunks of a RIFF WAVE image to fill a WavHeader without decoding samples: the format
 * chunk must come before the data chunk, which ends the walk. isEffect then judges the rate and
 * length found.
 */
#include "WavHeader.h"

#include <QtEndian>

namespace {
quint32 le32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 le16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
} // namespace

std::optional<WavHeader> WavHeader::parse(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    WavHeader header;
    int blockAlign = 0;
    qsizetype at = 12;
    while (bytes.size() - at >= 8) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 length = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        // A chunk may claim more than the bytes hold; only what is there counts.
        const qint64 present = qMin(length, qint64(bytes.size() - body));
        if (id == "fmt " && present >= 16) {
            header.format = le16(bytes, body);
            header.channels = le16(bytes, body + 2);
            header.rate = int(qMin<quint32>(le32(bytes, body + 4), 0x7FFFFFFF));
            blockAlign = le16(bytes, body + 12);
            header.bits = le16(bytes, body + 14);
        } else if (id == "data") {
            const bool wholeFrames = (header.format == 1 || header.format == 3 || header.format == 0xFFFE) &&
                                     header.channels > 0 && header.bits > 0 && header.bits % 8 == 0 &&
                                     blockAlign == header.channels * header.bits / 8;
            if (!wholeFrames)
                return std::nullopt;
            // For 16-bit stereo blockAlign is 2 * 16 / 8 = 4, so 4002 bytes present give 1000
            // frames; the check above rules out a zero divisor.
            header.frames = present / blockAlign;
            return header;
        }
        // An odd length is followed by a padding byte: length 5 moves on by 8 + 5 + 1 = 14.
        at = body + length + (length & 1);
    }
    return std::nullopt;
}

bool WavHeader::isEffect() const
{
    return rate >= minRate && rate <= maxRate && durationMs() <= maxEffectMs;
}
