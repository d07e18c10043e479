// SexagesimalText in both forms, and the parts behind it.
#include "engine/SexagesimalText.h"

#include <gtest/gtest.h>

using namespace Rechn;

// Worked example: 50.7741 degrees gives 46.446 minutes and then 26.76 seconds, so truncating shows
// 26 and rounding shows 27.
TEST(SexagesimalText, Table)
{
    using F = SexagesimalForm;
    struct Case {
        double value;
        std::string_view unit;
        F form;
        // Expected output, with ° after DegreeUnit values and h after HourUnit values, as the rows
        // show.
        const char* text;
    };
    // Rounding carries upward through seconds and minutes into the whole part without wrapping:
    // 0.9999999 degrees is 3599.99964 seconds and rounds to 1° 0' 0", while 359.99999 degrees and
    // 23.999999 h give 360° and 24h rather than 0.
    const Case cases[] = {
        {50.7741, DegreeUnit, F::Truncating, "50° 46' 26\""},
        {50.7741, DegreeUnit, F::Rounding, "50° 46' 27\""},
        {-12.25, DegreeUnit, F::Truncating, "-12° 15' 0\""},
        {-12.25, DegreeUnit, F::Rounding, "-12° 15' 0\""},
        // Values between -1 and 0 keep their sign.
        {-0.5, DegreeUnit, F::Truncating, "-0° 30' 0\""},
        {-0.5, DegreeUnit, F::Rounding, "-0° 30' 0\""},
        {0.9999999, DegreeUnit, F::Rounding, "1° 0' 0\""},
        {-0.9999999, DegreeUnit, F::Rounding, "-1° 0' 0\""},
        {0.9999999, DegreeUnit, F::Truncating, "0° 59' 59\""},
        {-0.9999999, DegreeUnit, F::Truncating, "-0° 59' 59\""},
        {359.99999, DegreeUnit, F::Rounding, "360° 0' 0\""},
        {23.999999, HourUnit, F::Rounding, "24h 0' 0\""},
        {0.35, DegreeUnit, F::Truncating, "0° 20' 59\""}, // the stored value lies just below 0.35
        {0.35, DegreeUnit, F::Rounding, "0° 21' 0\""},
        {23 + 59 / 60.0 + 59.6 / 3600, HourUnit, F::Rounding, "24h 0' 0\""},
        {12 + 59 / 60.0 + 59.7 / 3600, DegreeUnit, F::Rounding, "13° 0' 0\""},
        {51.99999, DegreeUnit, F::Truncating, "51° 59' 59\""},
        {-9.5, DegreeUnit, F::Rounding, "-9° 30' 0\""},
        {0.0, DegreeUnit, F::Rounding, "0° 0' 0\""},
        {6.0, DegreeUnit, F::Truncating, "6° 0' 0\""},
    };
    // On a failure, the message names the value and the form that was used.
    for (const Case& c : cases)
        EXPECT_EQ(SexagesimalText(c.value, c.unit, c.form), c.text)
            << c.value << (c.form == F::Truncating ? " truncating" : " rounding");
}

TEST(SexagesimalText, PartsForPrefilledFields)
{
    // SplitSexagesimal returns the parts separately; WholeText keeps the "-0" that an integer
    // whole part could not hold.
    const SexagesimalParts minusHalf = SplitSexagesimal(-0.5, SexagesimalForm::Rounding);
    EXPECT_EQ(minusHalf.WholeText(), "-0");
    EXPECT_EQ(minusHalf.Minutes, 30);
    EXPECT_EQ(minusHalf.Seconds, 0);

    const SexagesimalParts south = SplitSexagesimal(-51.5, SexagesimalForm::Rounding);
    EXPECT_EQ(south.WholeText(), "-51");
    EXPECT_EQ(south.Minutes, 30);

    // 51 + 20/60 minus 1e-9 degrees is 51° 19' 59.9999964", which rounds up to exactly 20 minutes,
    // with the carry landing in Minutes.
    const SexagesimalParts carry = SplitSexagesimal(51.0 + 20.0 / 60 - 1e-9, SexagesimalForm::Rounding);
    EXPECT_EQ(carry.WholeText(), "51");
    EXPECT_EQ(carry.Minutes, 20);
    EXPECT_EQ(carry.Seconds, 0);
}

// Values far beyond any angle (a damaged record or settings line) still give
// their exact text, with no integer overflow. Expected texts from exact
// rational arithmetic (Python's fractions.Fraction of the same doubles).
TEST(SexagesimalText, ExactForEveryFiniteValue)
{
    using F = SexagesimalForm;
    // Digit strings for the integer parts of 1e300 and of the largest finite double; both doubles
    // are whole numbers, so each case appends zero minutes and seconds.
    const std::string e300 = "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371"
                             "3750804478640437044438328838781769425232353604305756447921847867069828483872009265758037"
                             "3783023379478809005936895323497079994508111903896764088007465274278014249457925878882005"
                             "6842838115669472196386865459400540160";
    const std::string max = "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895"
                            "5863276687817154045895351438246423432132688946418276846754670353751698604991057655128207"
                            "6245490090389328944075868508455133942304583236903222948165808559332123348274797826204144"
                            "723168738177180919299881250404026184124858368";
    // 2^63 is one past the largest int64 value, so those rows would overflow any conversion
    // through a signed 64-bit integer. For -98765.4321, 0.4321 degree is 25.926 minutes and then
    // 55.56 seconds, truncated to 55 or rounded to 56. Both ±1e-300 round to zero, yet the
    // negative one still shows "-0".
    const struct {
        double Value;
        F Form;
        std::string Text;
    } cases[] = {
        {1e300, F::Rounding, e300 + "° 0' 0\""},
        {-1e300, F::Truncating, "-" + e300 + "° 0' 0\""},
        {1.7976931348623157e308, F::Rounding, max + "° 0' 0\""},
        {9223372036854775808.0, F::Rounding, "9223372036854775808° 0' 0\""},   // 2^63
        {-9223372036854775808.0, F::Rounding, "-9223372036854775808° 0' 0\""}, // -2^63
        {9007199254740992.0, F::Truncating, "9007199254740992° 0' 0\""},      // 2^53
        {4503599627370495.5, F::Rounding, "4503599627370495° 30' 0\""},       // the last half
        {123456789.123456789, F::Rounding, "123456789° 7' 24\""},
        {-98765.4321, F::Rounding, "-98765° 25' 56\""},
        {-98765.4321, F::Truncating, "-98765° 25' 55\""},
        {1e-300, F::Rounding, "0° 0' 0\""},
        {-1e-300, F::Rounding, "-0° 0' 0\""},
    };
    // Every case uses DegreeUnit, so every expected text ends in the degree sign.
    for (const auto& c : cases)
        EXPECT_EQ(SexagesimalText(c.Value, DegreeUnit, c.Form), c.Text) << c.Value;
}
