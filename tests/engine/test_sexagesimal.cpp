// SexagesimalText in both forms, and the parts behind it.
#include "SexagesimalText.h"

#include <gtest/gtest.h>

using namespace Rechn;

TEST(SexagesimalText, Table)
{
    using F = SexagesimalForm;
    struct Case {
        double value;
        std::string_view unit;
        F form;
        const char* text;
    };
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
    for (const Case& c : cases)
        EXPECT_EQ(SexagesimalText(c.value, c.unit, c.form), c.text)
            << c.value << (c.form == F::Truncating ? " truncating" : " rounding");
}

TEST(SexagesimalText, PartsForPrefilledFields)
{
    const SexagesimalParts minusHalf = SplitSexagesimal(-0.5, SexagesimalForm::Rounding);
    EXPECT_EQ(minusHalf.WholeText(), "-0");
    EXPECT_EQ(minusHalf.Minutes, 30);
    EXPECT_EQ(minusHalf.Seconds, 0);

    const SexagesimalParts south = SplitSexagesimal(-51.5, SexagesimalForm::Rounding);
    EXPECT_EQ(south.WholeText(), "-51");
    EXPECT_EQ(south.Minutes, 30);

    const SexagesimalParts carry = SplitSexagesimal(51.0 + 20.0 / 60 - 1e-9, SexagesimalForm::Rounding);
    EXPECT_EQ(carry.WholeText(), "51");
    EXPECT_EQ(carry.Minutes, 20);
    EXPECT_EQ(carry.Seconds, 0);
}
