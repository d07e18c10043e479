/*
 * Converts text between Windows-1252 bytes and UTF-8 one character at a time, and folds
 * Windows-1252 case in place. Cp1252ToUtf8 expands each byte through CodePoint and AppendUtf8.
 * Utf8ToCp1252 decodes and checks each UTF-8 sequence, then maps the code point back through
 * ByteOf, which searches the same HighControls table, so both directions share one mapping.
 */
#include "data/Cp1252.h"

#include <cstdint>

namespace DataFiles {

namespace {

// Code points of the bytes 0x80 ... 0x9F; the undefined ones keep their value.
constexpr char32_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// Only 0x80-0x9F go through the table; every other byte is its own code point, e.g. 0xE4 gives
// U+00E4.
char32_t CodePoint(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? HighControls[byte - 0x80] : byte;
}

// Three bytes is the longest form needed: CodePoint yields at most 0xFF or a table entry, and
// every entry is below 0x10000. Example: 0xE4 becomes 0xC0|0x03 = 0xC3 and 0x80|0x24 = 0xA4.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// This is the inverse of CodePoint; a code point that is neither its own byte nor in the table,
// such as any value above 0xFF outside the table, gives '?'.
char ByteOf(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (HighControls[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes)
        AppendUtf8(out, CodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // Lead bytes C2-DF, E0-EF, F0-F4; anything else is no character.
        const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2
                                 : lead >= 0xE0 && lead <= 0xEF ? 3
                                 : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                : 0;
        // Example: for C3 A4, cp starts as 0x03 and the continuation byte makes it (0x03 << 6) |
        // 0x24 = 0xE4, which passes the checks and becomes the single byte 0xE4.
        char32_t cp = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        std::size_t k = 1;
        for (; length != 0 && k < length && i + k < utf8.size(); ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                break;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (length == 0 || k < length) {
            out += '?'; // a stray, cut or broken sequence: one '?' for its lead byte
            ++i;
            continue;
        }
        // Overlong forms are rejected by the smallest code point each length may carry: E0 80 80
        // decodes to 0, so it yields one '?' and consumes all three bytes.
        constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        const bool valid = cp >= Smallest[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        out += valid ? ByteOf(cp) : '?';
        i += length;
    }
    return out;
}

std::string FoldCase(std::string_view bytes)
{
    std::string folded(bytes);
    for (char& c : folded) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
            c = static_cast<char>(b + 0x20);
        else if (b == 0x8A || b == 0x8C || b == 0x8E) // Š Œ Ž
            c = static_cast<char>(b + 0x10);
        else if (b == 0x9F) // Ÿ
            c = static_cast<char>(0xFF);
    }
    return folded;
}

} // namespace DataFiles
