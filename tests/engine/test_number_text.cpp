// FloatToText / TextToFloat / TextToInteger: the German number texts.
#include "engine/NumberText.h"
#include "engine/RuntimeError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

using namespace Rechn;

TEST(FloatToText, GeneralFormatWithDecimalComma)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.5, "-1,5"},
        {50.7741, "50,7741"},
        {0.1 + 0.2, "0,3"},              // 15 significant digits hide the binary noise
        {2453070.338, "2453070,338"},
        {57.759024, "57,759024"},
        {-33.87, "-33,87"},
        {1.0 / 3.0, "0,333333333333333"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},               // below 1e-5: scientific
        {0.0001234, "0,0001234"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E15"},
        {1e20, "1E20"},
        {-2.5e-7, "-2,5E-7"},
        {9.9999999999999999, "10"},       // rounding to 15 digits carries
    };
    // Streaming the value after the check puts the input number into the failure message, so a
    // failing row can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(FloatToText(c.value), c.text) << "value " << c.value;
}

TEST(FloatToText, RoundTripsThroughTextToFloatWithin15Digits)
{
    // Each value goes to text and back. The tolerance is relative, 1e-14 of |v|, so for 1738000
    // the allowed error is about 1.7e-8, which fits the 15 significant digits the text keeps.
    for (double v : {51.5, -0.5, 6.33333333333333, 1738000.0, 0.35, -179.999999}) {
        const double back = TextToFloat(FloatToText(v));
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
    }
}

TEST(TextToFloat, AcceptsTheStrictGermanForms)
{
    struct Case {
        const char* text;
        double value;
    };
    // These cases accept surrounding spaces, a bare leading or trailing comma, either case of E,
    // leading zeros, and an underflow such as "1e-400", which reads as zero.
    const Case cases[] = {
        {"50,7741", 50.7741}, {"-33,5", -33.5},   {"+2", 2.0},      {"  7,25  ", 7.25}, {",5", 0.5},
        {"5,", 5.0},          {"1E3", 1000.0},    {"1,5e-2", 0.015}, {"-0", -0.0},      {"0", 0.0},
        {"12E+2", 1200.0},    {"007", 7.0},       {"1e-400", 0.0},  {"0,000e999", 0.0},
    };
    // EXPECT_DOUBLE_EQ counts +0 and -0 as equal, so the "-0" row does not check the sign of the
    // result.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TextToFloat(c.text), c.value) << c.text;
}

TEST(TextToFloat, RejectsEverythingElseWithTheRuntimeMessage)
{
    // The rejected forms include the point as decimal mark, digit grouping, a tab (spaces were
    // accepted above), hex, the overflow "1e999" and a very long digit string.
    const char* bad[] = {"50.7741", "1.000,5", "", " ", ",", "-", "abc", "5 m", "5,5,5", "1E", "1e+", "--5",
                         "5-",      "1 000",   "\t5", "0x10", "1e999",
                         "1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                         "000000000000000000000000000000000000000000000000000000000000000000000000"};
    // A rejection must throw RuntimeError with the text quoted unchanged; ADD_FAILURE is only
    // reached when nothing is thrown.
    for (const char* text : bad) {
        try {
            TextToFloat(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' ist kein gültiger Gleitkommawert");
        }
    }
}

// A message is a C string: a NUL in the offending text would cut it there.
TEST(TextToFloat, ANulInTheTextIsShownEscaped)
{
    using namespace std::string_literals;
    // Text is a std::string built with the s literal, so the embedded NULs survive; a const char*
    // would end at the first one.
    const struct {
        std::string Text;
        const char* Message;
    } cases[] = {
        {"1\0e300"s, "'1\\0e300' ist kein gültiger Gleitkommawert"},
        {"\0"s, "'\\0' ist kein gültiger Gleitkommawert"},
        {"5,5\0\0"s, "'5,5\\0\\0' ist kein gültiger Gleitkommawert"},
    };
    // Each NUL appears in the message as backslash-zero, and the characters after it are kept, as
    // in '1\0e300'.
    for (const auto& c : cases) {
        try {
            TextToFloat(c.Text);
            ADD_FAILURE() << "accepted a text with a NUL";
        } catch (const RuntimeError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
    // TextToInteger escapes a NUL the same way, with its own message ending.
    try {
        TextToInteger("7\0"s);
        ADD_FAILURE() << "accepted a text with a NUL";
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), "'7\\0' ist kein gültiger Integerwert");
    }
}

// The range is exactly int32: 2147483647 and -2147483648 pass, 2147483648 fails. A leading space
// is accepted but a trailing one ("7 ") is not.
TEST(TextToInteger, DecimalWithinThirtyTwoBits)
{
    EXPECT_EQ(TextToInteger("07"), 7);
    EXPECT_EQ(TextToInteger(" -12"), -12);
    EXPECT_EQ(TextToInteger("+5"), 5);
    EXPECT_EQ(TextToInteger("2147483647"), 2147483647);
    EXPECT_EQ(TextToInteger("-2147483648"), std::numeric_limits<std::int32_t>::min());
    for (const char* text : {"", "7 ", "1,5", "x", "2147483648", "-", "99999999999999999999"}) {
        try {
            TextToInteger(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' ist kein gültiger Integerwert");
        }
    }
}

// Unlike TextToInteger, no surrounding space is accepted; only an optional sign and at least one
// digit.
TEST(IsWholeNumberText, SignAndDigitsOnly)
{
    EXPECT_TRUE(IsWholeNumberText("1200"));
    EXPECT_TRUE(IsWholeNumberText("-40"));
    EXPECT_TRUE(IsWholeNumberText("+0"));
    EXPECT_FALSE(IsWholeNumberText("1200 m"));
    EXPECT_FALSE(IsWholeNumberText(""));
    EXPECT_FALSE(IsWholeNumberText("12,5"));
    EXPECT_FALSE(IsWholeNumberText(" 12"));
    EXPECT_FALSE(IsWholeNumberText("-"));
}

TEST(RuntimeErrorTexts, FileErrors)
{
    EXPECT_STREQ(FileNotFoundError().what(), "Datei nicht gefunden");
    // The I/O error text carries the numeric code after the fixed words.
    EXPECT_STREQ(InOutError(106).what(), "E/A-Fehler 106");
}

TEST(FixedText, DecimalsWithCommaAndUnsignedZero)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding works on the exact binary value. Ties go to even only when the half is exact (0.25,
    // 2.5), and a result that rounds to zero loses its minus sign.
    const Case cases[] = {
        {5.43, 1, "5,4"},
        {-3.0, 2, "-3,00"},
        {2943.08, 1, "2943,1"},
        {1.5404, 2, "1,54"},
        {0.25, 1, "0,2"},   // exactly halfway: to even
        {0.35, 1, "0,3"},   // 0.35 is 0.34999... in binary
        {2.5, 0, "2"},
        {-0.04, 1, "0,0"},  // rounds to zero: no sign
        {-0.0, 2, "0,00"},
        {-0.05, 1, "-0,1"}, // -0.05000000000000000277 rounds away from zero
        {1e20, 1, "100000000000000000000,0"},
        {48.14, 2, "48,14"},
        {std::numeric_limits<double>::infinity(), 1, "inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    // DBL_MAX has 309 integer digits, so the text is 309 digits, a comma and 17 decimals, with no
    // exponent form.
    EXPECT_EQ(FixedText(std::numeric_limits<double>::max(), 17).size(), 309u + 1 + 17);
}

// printf's "%.*f" in the C locale is the reference; the text stays the same
// whatever locale the process runs in (a Qt program takes it from the
// environment, and a German one writes the comma itself).
TEST(FixedText, AgreesWithCLocalePrintfUnderAnyLocale)
{
    std::vector<std::pair<double, int>> samples;
    // The fixed seed gives the same 20000 samples on every run.
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        // This is a 64-bit linear congruential step; the unsigned arithmetic wraps modulo 2^64.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 24 bits give a fraction in [0,1), mapped to a decimal exponent from -8 to 8, so
        // magnitudes span 1e-8 to 1e8.
        const double magnitude = std::pow(10.0, static_cast<double>(state >> 40) / (1 << 24) * 16 - 8);
        // Bit 0 picks the sign, 20 bits from bit 11 scale the magnitude into [0,1], and the top
        // four bits modulo 6 give 0 to 5 decimals.
        samples.push_back({(state & 1 ? -1 : 1) * magnitude * static_cast<double>(state >> 11 & 0xFFFFF) / 0xFFFFF,
                           static_cast<int>(state >> 60) % 6});
    }
    // The reference is built before any locale change, with the point replaced by a comma.
    std::vector<std::string> reference;
    for (const auto& [v, d] : samples) {
        char text[400];
        std::snprintf(text, sizeof text, "%.*f", d, v);
        std::string s = text;
        std::replace(s.begin(), s.end(), '.', ',');
        // A text made only of '-', '0' and ',' is a rounded negative zero, so the sign is dropped
        // to match FixedText: -0.04 with one decimal becomes "-0,0" and then "0,0".
        if (s.find_first_not_of("-0,") == std::string::npos && s[0] == '-')
            s.erase(0, 1);
        reference.push_back(s);
    }
    // A copy is kept because the string setlocale returns may be overwritten by the later calls.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "de_DE.UTF-8", "C.UTF-8"}) {
        // setlocale returns null for a locale the system lacks, and that locale is skipped.
        if (!std::setlocale(LC_ALL, locale))
            continue; // not installed here
        for (std::size_t i = 0; i < samples.size(); ++i)
            ASSERT_EQ(FixedText(samples[i].first, samples[i].second), reference[i])
                << locale << " " << samples[i].first << " " << samples[i].second;
    }
    // Restoring the saved locale leaves later tests in the locale they started with.
    std::setlocale(LC_ALL, previous.c_str());
}
