// Windows-1252 <-> UTF-8: every byte has its own code point, and back.
#include "data/Cp1252.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include <set>
#include <string>

using DataFiles::Cp1252ToUtf8;
using DataFiles::Utf8ToCp1252;

TEST(Cp1252, EveryByteRoundTripsThroughItsOwnCodePoint)
{
    std::set<std::string> seen;
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string utf8 = Cp1252ToUtf8(byte);
        EXPECT_EQ(Utf8ToCp1252(utf8), byte) << "byte " << value;
        EXPECT_TRUE(seen.insert(utf8).second) << "byte " << value << " shares its character";
    }
    std::string all;
    for (int value = 0; value < 256; ++value)
        all += static_cast<char>(value);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, MapsBytesToTheWindowsCharacters)
{
    // Windows-1252 code chart; the five undefined bytes keep their C1 value.
    const struct {
        unsigned char Byte;
        const char* Utf8;
    } cases[] = {
        {0x41, "A"},          {0x00, ""},         // NUL, compared as one byte
        {0x80, "\u20AC"},     // Euro sign
        {0x84, "\u201E"},     // low double quote
        {0x96, "\u2013"},     // en dash
        {0x9F, "\u0178"},     // Y with diaeresis
        {0x81, "\xC2\x81"},   {0x8D, "\xC2\x8D"}, {0x8F, "\xC2\x8F"},
        {0x90, "\xC2\x90"},   {0x9D, "\xC2\x9D"},
        {0xA0, "\u00A0"},     {0xB0, "\u00B0"},   // degree sign
        {0xE4, "\u00E4"},     {0xF6, "\u00F6"},   {0xFC, "\u00FC"}, {0xDF, "\u00DF"},
        {0xFF, "\u00FF"},
    };
    for (const auto& c : cases) {
        const std::string expected = c.Byte == 0 ? std::string(1, '\0') : std::string(c.Utf8);
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.Byte))), expected) << int(c.Byte);
    }
    EXPECT_EQ(Cp1252ToUtf8("K\xF6ln 50\xB0"), "K\u00F6ln 50\u00B0");
}

TEST(Cp1252, CharactersOutsideAndBrokenSequencesBecomeQuestionMarks)
{
    const struct {
        const char* Name;
        std::string Utf8;
        std::string Bytes;
    } cases[] = {
        {"CJK", "\u65E5", "?"},
        {"four-byte", "a\U0001F315b", "a?b"},
        {"C1 without a Windows byte", "\xC2\x80", "?"},
        {"cut at the end", "ab\xC3", "ab?"},
        {"cut before ASCII", "\xE2\x82" "A", "??A"},
        {"stray continuation", "\x80x", "?x"},
        {"overlong", "\xC1\x81", "??"},
        {"overlong three bytes", "\xE0\x80\x81", "?"},
        {"surrogate", "\xED\xA0\x80", "?"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "?"},
        {"invalid lead", "\xF8\x88", "??"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.Utf8), c.Bytes) << c.Name;
}

// Windows-1252 capitals fold to their small letters; other bytes stay.
TEST(FoldCase, CoversTheWindows1252Capitals)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ABCXYZ abc", "abcxyz abc"},
        {"\xc0\xc9\xd6\xdc\xde", "\xe0\xe9\xf6\xfc\xfe"}, // À É Ö Ü Þ
        {"\x8a\x8c\x8e\x9f", "\x9a\x9c\x9e\xff"},         // Š Œ Ž Ÿ
        {"\xd7\xdf\xf7\x80", "\xd7\xdf\xf7\x80"},         // × ß ÷ € stay
    };
    for (const auto& [name, folded] : cases)
        EXPECT_EQ(DataFiles::FoldCase(name), folded) << DataFiles::Cp1252ToUtf8(name);
}

// Every byte against the C library's Unicode lower case (towlower in a
// UTF-8 locale) of its code point: where that lower case is a Windows-1252
// character, FoldCase gives its byte, otherwise the byte stays.
TEST(FoldCase, EveryByteAsUnicodeLowerCase)
{
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        GTEST_SKIP() << "no C.UTF-8 locale";
    ASSERT_EQ(std::towlower(0x178), 0xFFu) << "the locale knows Unicode case";
    EXPECT_EQ(DataFiles::FoldCase(std::string(1, '\0')), std::string(1, '\0'));
    for (int b = 1; b < 256; ++b) { // mbrtowc reads NUL as the end
        const std::string byte(1, static_cast<char>(b));
        std::mbstate_t state{};
        const std::string utf8 = Cp1252ToUtf8(byte);
        wchar_t cp = 0;
        ASSERT_EQ(std::mbrtowc(&cp, utf8.data(), utf8.size(), &state), utf8.size()) << b;
        const wchar_t lower = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(cp)));
        std::string expected = byte;
        if (lower != cp) {
            char buffer[MB_LEN_MAX];
            std::mbstate_t out{};
            const std::size_t n = std::wcrtomb(buffer, lower, &out);
            const std::string mapped = Utf8ToCp1252(std::string(buffer, n));
            if (mapped != "?")
                expected = mapped;
        }
        EXPECT_EQ(DataFiles::FoldCase(byte), expected) << "byte " << b;
    }
    std::setlocale(LC_CTYPE, previous.c_str());
}
