#pragma once

// Builds small GIF files byte by byte, so a test controls every byte the splitter sees. The image
// data is real LZW (every pixel a literal code, with a clear code before the table would grow),
// so the frames also decode.

#include <QByteArray>
#include <QColor>
#include <QList>

namespace GifBytes {

struct Frame {
    int delay = 10; // hundredths of a second
    int x = 0;
    int y = 0;
    int width = 4;
    int height = 3;
    int colour = 0;         // index into the colour table
    bool control = true;    // whether a graphic control extension comes before the image
    int disposal = 0;       // what becomes of the frame's rectangle after its time (0-3)
    int transparent = -1;   // the colour index that lets the picture below show, or none
    QList<int> pixels = {}; // the image's colour indices, row by row; empty: all `colour`
};

inline void put16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Pixels (colour indices) as 9-bit literal codes of an 8-bit LZW code size, packed least
// significant bit first.
inline QByteArray lzwLiterals(const QList<int>& pixels)
{
    constexpr int clear = 256, end = 257, codeBits = 9, literalsPerClear = 250;
    QByteArray packed;
    quint32 buffer = 0;
    int bits = 0;
    const auto putCode = [&](int code) {
        buffer |= quint32(code) << bits;
        bits += codeBits;
        while (bits >= 8) {
            packed.append(char(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    };
    for (qsizetype i = 0; i < pixels.size(); ++i) {
        if (i % literalsPerClear == 0)
            putCode(clear);
        putCode(pixels[i]);
    }
    putCode(end);
    if (bits > 0)
        packed.append(char(buffer & 0xFF));
    return packed;
}

inline QByteArray lzwLiterals(int pixels, int colour)
{
    return lzwLiterals(QList<int>(pixels, colour));
}

// Data sub-blocks of the given sizes first, then of 255 bytes, ending with the block terminator.
inline QByteArray subBlocks(const QByteArray& data, const QList<int>& firstSizes = {})
{
    QByteArray out;
    qsizetype at = 0;
    for (int k = 0; at < data.size(); ++k) {
        const QByteArray block = data.mid(at, k < firstSizes.size() ? firstSizes[k] : 255);
        out.append(char(block.size()));
        out.append(block);
        at += block.size();
    }
    out.append(char(0x00));
    return out;
}

inline QByteArray descriptor(const Frame& f)
{
    QByteArray out;
    out.append(char(0x2C));
    put16(out, f.x);
    put16(out, f.y);
    put16(out, f.width);
    put16(out, f.height);
    out.append(char(0x00)); // no local colour table
    out.append(char(8));    // LZW code size
    return out;
}

// Image descriptor and data sub-blocks, ending with the block terminator.
inline QByteArray image(const Frame& f)
{
    const QByteArray data = f.pixels.isEmpty() ? lzwLiterals(f.width * f.height, f.colour) : lzwLiterals(f.pixels);
    return descriptor(f) + subBlocks(data);
}

// An application extension, as ImageMagick writes one between a frame's control extension and its
// image.
inline QByteArray application()
{
    return QByteArray("\x21\xFF\x0BMGKIRB00000\x05\x00\x21\xF9\x04\x00\x00", 21);
}

inline QByteArray control(int delay, int disposal = 0, int transparent = -1)
{
    QByteArray out("\x21\xF9\x04", 3);
    out.append(char((disposal & 7) << 2 | (transparent >= 0 ? 1 : 0)));
    put16(out, delay);
    out.append(char(transparent >= 0 ? transparent : 0));
    out.append(char(0x00)); // terminator
    return out;
}

// Red, green, blue and black: the table ends in a 0 byte, as the first separator needs.
inline QList<QColor> palette()
{
    return {Qt::red, Qt::green, Qt::blue, Qt::black};
}

inline QByteArray header(int width, int height, const char* version = "GIF89a",
                         const QList<QColor>& colours = palette())
{
    QByteArray out(version);
    put16(out, width);
    put16(out, height);
    int sizeBits = 0; // the table holds 2 << sizeBits colours
    while ((2 << sizeBits) < colours.size())
        ++sizeBits;
    out.append(char(0xF0 | sizeBits)); // global colour table
    out.append(char(0x00));            // background colour
    out.append(char(0x00));            // aspect ratio
    for (const QColor& c : colours) {
        out.append(char(c.red()));
        out.append(char(c.green()));
        out.append(char(c.blue()));
    }
    return out;
}

// `between`: blocks put between each control extension and its image descriptor.
inline QByteArray file(int width, int height, const QList<Frame>& frames, const char* version = "GIF89a",
                       const QByteArray& between = {})
{
    QByteArray out = header(width, height, version);
    for (const Frame& f : frames) {
        if (f.control)
            out.append(control(f.delay, f.disposal, f.transparent));
        out.append(between);
        out.append(image(f));
    }
    out.append(char(0x3B));
    return out;
}

} // namespace GifBytes
