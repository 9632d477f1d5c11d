/*
 * Makes text fit to print in one pass over its bytes. ASCII goes through a switch; from 0x80 on,
 * utf8Lengte measures the sequence, and its answer decides both what is written and how far the
 * loop moves.
 */
#include "Zichtbaar.h"

#include <cstdio>

namespace {
// The length of the well-formed UTF-8 sequence at the start of s, 0 when there is none.
std::size_t utf8Lengte(std::string_view s)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char eerste = b(0);
    std::size_t n = 0;
    unsigned char laag = 0x80, hoog = 0xBF; // the range of the second byte
    // C0 and C1 could only begin overlong forms of ASCII, so they fall through to 0, as do stray
    // continuation bytes.
    if (eerste >= 0xC2 && eerste <= 0xDF)
        n = 2;
    else if (eerste >= 0xE0 && eerste <= 0xEF) {
        n = 3;
        laag = eerste == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        hoog = eerste == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (eerste >= 0xF0 && eerste <= 0xF4) {
        n = 4;
        laag = eerste == 0xF0 ? 0x90 : 0x80;
        hoog = eerste == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else
        return 0;
    // The length is tested first, so no byte past the end is read: E2 82 alone wants n = 3, has 2,
    // and gives 0.
    if (s.size() < n || b(1) < laag || b(1) > hoog)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF)
            return 0;
    return n;
}

void escape(std::string& uit, const char* vorm, unsigned waarde)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, vorm, waarde);
    uit += buf;
}
} // namespace

std::string zichtbaar(std::string_view tekst)
{
    std::string uit;
    uit.reserve(tekst.size());
    for (std::size_t i = 0; i < tekst.size();) {
        const auto c = static_cast<unsigned char>(tekst[i]);
        if (c >= 0x80) {
            const std::size_t n = utf8Lengte(tekst.substr(i));
            if (n == 0)
                escape(uit, "\\x%02x", c);
            else if (c == 0xC2 && static_cast<unsigned char>(tekst[i + 1]) < 0xA0) // U+0080..U+009F
                escape(uit, "\\u%04x", static_cast<unsigned char>(tekst[i + 1]));
            else
                uit.append(tekst.substr(i, n));
            // A bad byte moves the loop by one only, so what follows is judged afresh: FF 41
            // becomes \xff and then A.
            i += n == 0 ? 1 : n;
            continue;
        }
        switch (c) {
        case '\n':
            uit += "\\n";
            break;
        case '\r':
            uit += "\\r";
            break;
        case '\t':
            uit += "\\t";
            break;
        case '\\':
            uit += "\\\\";
            break;
        case '"':
            uit += "\\\"";
            break;
        default:
            if (c < 0x20 || c == 0x7F)
                escape(uit, "\\x%02x", c);
            else
                uit += static_cast<char>(c);
        }
        ++i;
    }
    return uit;
}
