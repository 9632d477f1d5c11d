#include "Geluid.h"

#include "ProgramFolder.h"
#include "RegularFile.h"
#include "WavHeader.h"

QByteArray LaadGeluid(const QString& name)
{
    std::optional<QByteArray> sound = RegularFile::read(ProgramFolder::geluid(name), maxGeluidBytes);
    if (!sound)
        return {};
    // A header that promises an absurd rate or length is refused like a missing file; bytes the
    // player cannot read at all are held as they are, and simply do not sound.
    if (const std::optional<WavHeader> header = WavHeader::parse(*sound); header && !header->isEffect())
        return {};
    return *sound;
}
