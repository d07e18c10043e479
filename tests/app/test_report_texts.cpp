// The label texts of the reports, the verdict and the height panel.
#include "app/ReportTexts.h"
#include "tests/common/TestContexts.h"

#include <gtest/gtest.h>

using namespace App;

using TestContexts::Aachen;

// Golden texts for 5 March 2004, 21:07 MEZ in Aachen. The Julian date and the
// heading are published values; the angles follow from the engine values that
// the series and position tests check against published figures.
TEST(MoonPositionReport, AachenMarch2004)
{
    // Aachen takes day, month, year, hour and minute in that order. The heading prints the month
    // without padding and the time as hour:minute with two-digit minutes.
    const MoonPositionReport r = MakeMoonPositionReport(Aachen(5, 3, 2004, 21, 7));
    EXPECT_EQ(r.HeadingText, "Mondposition für den 5. 3. 2004 um 21:07 Uhr MEZ");
    EXPECT_EQ(r.PlaceText, "in Aachen");
    // The hemisphere words "n./s." and "ö./w." are printed whatever the sign. The sign goes on the
    // degree figure instead, as the PlaceLine test shows with negative values.
    EXPECT_EQ(r.CoordinatesText, "(50° 46' 26\" n./s. Breite und 6° 4' 59\" ö./w. Länge)");
    // The Julian date is written with a decimal comma and three decimals.
    EXPECT_EQ(r.JulianDateText, "2453070,338");
    EXPECT_EQ(r.RightAscensionText, "10h 21' 21\"");
    EXPECT_EQ(r.DeclinationText, "15° 24' 42\"");
    EXPECT_EQ(r.EclipticLatitudeText, "4° 48' 26\"");
    EXPECT_EQ(r.EclipticLongitudeText, "151° 32' 56\"");
    // The distance is in Earth radii, with six decimals and a decimal comma.
    EXPECT_EQ(r.DistanceText, "60,263223 Erdradien");
    EXPECT_EQ(r.AzimuthText, "299° 16' 49\"");
    EXPECT_EQ(r.AltitudeText, "40° 20' 35\"");
}

TEST(PhysicalEphemeridesReport, HeadingAndRanges)
{
    const PhysicalEphemeridesReport r = MakePhysicalEphemeridesReport(Aachen(7, 3, 2004, 9, 5));
    EXPECT_EQ(r.HeadingText, "Mondephemeriden für den 7. 3. 2004 um 9:05 Uhr MEZ");
    EXPECT_EQ(r.PlaceText, "in Aachen");
    // These five labels are not held to golden values. Each is only checked for the
    // degree-minute-second form: a "° " after the degrees and a closing seconds mark.
    for (const std::string* label : {&r.LibrationLatitudeText, &r.LibrationLongitudeText, &r.TerminatorText, &r.SunLatitudeText, &r.AxisAngleText}) {
        EXPECT_NE(label->find("° "), std::string::npos) << *label;
        EXPECT_EQ(label->back(), '"') << *label;
    }
}

TEST(PlaceLine, WholeDegreesAndSouthWest)
{
    // Only latitude and longitude are changed below, so the date in the context plays no part in
    // PlaceCoordinatesText.
    ObservationContext c = Aachen(1, 1, 2000, 0, 0);
    c.Latitude = -33.5;
    c.Longitude = -0.25;
    // The sign sits on the degree part alone, and minutes and seconds stay unsigned: -33.5 gives
    // 33° 30'. For -0.25 the degree part is zero, yet "-0°" keeps the sign visible.
    EXPECT_EQ(PlaceCoordinatesText(c), "(-33° 30' 0\" n./s. Breite und -0° 15' 0\" ö./w. Länge)");
    // Whole degrees still print explicit zero minutes and zero seconds.
    c.Latitude = 52;
    c.Longitude = 13;
    EXPECT_EQ(PlaceCoordinatesText(c), "(52° 0' 0\" n./s. Breite und 13° 0' 0\" ö./w. Länge)");
}

// Both bounds are minutes after midnight. The begin moves by 35 minutes a month and the end by 55,
// mirrored around June, with December set apart.
TEST(Visibility, DaylightWindowInWholeMinutes)
{
    // month, begin, end (MEZ)
    const int table[][3] = {{1, 7 * 60 + 55, 16 * 60 + 55}, {2, 7 * 60 + 20, 17 * 60 + 50},
                            {3, 6 * 60 + 45, 18 * 60 + 45}, {4, 6 * 60 + 10, 19 * 60 + 40},
                            {5, 5 * 60 + 35, 20 * 60 + 35}, {6, 5 * 60, 21 * 60 + 30},
                            {7, 5 * 60 + 35, 20 * 60 + 35}, {8, 6 * 60 + 10, 19 * 60 + 40},
                            {9, 6 * 60 + 45, 18 * 60 + 45}, {10, 7 * 60 + 20, 17 * 60 + 50},
                            {11, 7 * 60 + 55, 16 * 60 + 55}, {12, 8 * 60 + 30, 16 * 60}};
    // Each row checks both bounds for its month, so a wrong begin or end is reported with the
    // month number.
    for (const auto& row : table) {
        EXPECT_EQ(DaylightBeginMinutes(row[0]), row[1]) << row[0];
        EXPECT_EQ(DaylightEndMinutes(row[0]), row[2]) << row[0];
    }
}

TEST(Visibility, PhaseWords)
{
    struct Case {
        double age;
        const char* word;
        int rounded;
    };
    // The word and the rounding are checked separately. 12.5 rounds to 12, while 13.5 and 14.5
    // both round to 14 and 27.5 rounds to 28, so RoundedMoonAge rounds half to even. The word
    // changes between 2.0 and 2.01, between 12.5 and 12.8, between 14.5 and 17, and between 27.4
    // and 27.5.
    const Case cases[] = {
        {0.4, "Neumond", 0},     {2.0, "Neumond", 2},    {2.01, "zunehmend", 2}, {7.0, "zunehmend", 7},
        {12.5, "zunehmend", 12}, {12.8, "Vollmond", 13}, {13.5, "Vollmond", 14}, {14.0, "Vollmond", 14},
        {14.5, "Vollmond", 14},  {17.0, "abnehmend", 17}, {27.4, "abnehmend", 27}, {27.5, "Neumond", 28},
        {28.0, "Neumond", 28},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PhaseWord(c.age), c.word) << c.age;
        EXPECT_EQ(RoundedMoonAge(c.age), c.rounded) << c.age;
    }
}

TEST(Visibility, VerdictRulesInOrder)
{
    struct Case {
        double age, altitude;
        int month, minutes;
        const char* line1;
    };
    // The order of the rules is fixed by these cases. Altitude 0 means below the horizon, and
    // anything under 10 (9.99) counts as too low. At 14 days and altitude 5 the low-altitude line
    // appears, not the full-moon one, so the altitude is checked before the phase. The daylight
    // bounds count as dark: minute 5*60 and minute 21*60+30 in June are favourable, while one
    // minute inside either bound is not.
    const Case cases[] = {
        {7, 10, 6, 12 * 60, "Für eine Mondbeobachtung"},
        {7, 9.99, 6, 12 * 60, "Die niedrige Höhe des Mondes ist"},
        {7, 0, 6, 12 * 60, "Der Mond steht unter dem Horizont,"},
        {14, 30, 1, 22 * 60, "Bei Vollmond können keine Mondberge"},
        {14, 5, 1, 22 * 60, "Die niedrige Höhe des Mondes ist"},
        {1, 30, 1, 22 * 60, "Bei Neumond können keine Mondberge"},
        {7, 30, 6, 5 * 60, "Es herrschen günstige"},
        {7, 30, 6, 21 * 60 + 30, "Es herrschen günstige"},
        {7, 30, 6, 5 * 60 + 1, "Für eine Mondbeobachtung"},
        {7, 30, 6, 21 * 60 + 29, "Für eine Mondbeobachtung"},
        {7, 30, 1, 7 * 60 + 55, "Es herrschen günstige"}, // exactly at the bound: not too bright
        {7, 30, 1, 7 * 60 + 56, "Für eine Mondbeobachtung"},
        {7, 30, 12, 8 * 60 + 30, "Es herrschen günstige"},
        {7, 30, 12, 16 * 60, "Es herrschen günstige"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeVerdict(c.age, c.altitude, c.month, c.minutes).Line1, c.line1)
            << "age " << c.age << " h " << c.altitude << " month " << c.month << " minutes " << c.minutes;
    // Line2 carries the second half of the message and changes with the verdict, as these two
    // cases show.
    EXPECT_EQ(MakeVerdict(7, 0, 6, 0).Line2, "eine Beobachtung ist nicht möglich.");
    EXPECT_EQ(MakeVerdict(7, 30, 6, 0).Line2, "Mondbeobachtungsbedingungen!");
}

TEST(Visibility, DateAndTimeLines)
{
    // DateText has no spaces after the dots, unlike the report headings. TimeText ends with a
    // colon.
    const VisibilityReport r = MakeVisibilityReport(Aachen(7, 3, 2004, 9, 5));
    EXPECT_EQ(r.DateText, "Mondphase am 7.3.2004");
    EXPECT_EQ(r.TimeText, "um 9:05 Uhr MEZ:");
    EXPECT_EQ(MakeVisibilityReport(Aachen(7, 3, 2004, 7, 0)).TimeText, "um 7:00 Uhr MEZ:");
    EXPECT_EQ(r.RoundedAge, RoundedMoonAge(r.MoonAge));
}

TEST(HeightPanel, NoteAndRounding)
{
    // The note is split in two parts. The first leaves the parenthesis open, and the second begins
    // with " MEZ" followed by two spaces before "in".
    const HeightPanelNote note = MakeHeightPanelNote(Aachen(7, 3, 2004, 9, 5));
    EXPECT_EQ(note.MeasurementText, "(Messung am 7. 3. 2004 um 9:05 Uhr");
    EXPECT_EQ(note.PlaceText, " MEZ  in Aachen)");

    struct Case {
        double height;
        const char* catalogue;
        const char* heightText;
        const char* deviation;
    };
    // Heights are rounded to a tenth with a decimal comma, and a trailing ",0" is dropped. For
    // example 1050.04 becomes 1050,0 and is shown as "1050m". The deviation is the percentage from
    // the catalogue value, rounded to a whole number: 1050.04 against 1000 gives 5.004, shown as
    // "5%". A catalogue value that is not a plain positive number ("1200 m", empty, "0") gives "-
    // - -".
    const Case cases[] = {
        {1050.04, "1000", "1050m", "5%"},
        {949.96, "1000", "950m", "-5%"},
        {1234.56, "1200 m", "1234,6m", "- - -"},
        {1234.56, "", "1234,6m", "- - -"},
        {1234.56, "0", "1234,6m", "- - -"},
        {812.25, "800", "812,2m", "2%"},  // a tenth rounds half to even
        {1025.0, "1000", "1025m", "2%"},   // 2.5 % rounds half to even
        {1035.0, "1000", "1035m", "4%"},   // 3.5 % rounds half to even
        {0.0, "4800", "0m", "-100%"},
    };
    for (const Case& c : cases) {
        // The second field, 0.25, comes back as the terminator shift 0° 15' 0" in every case.
        const HeightPanelResult r = MakeHeightPanelResult({c.height, 0.25}, c.catalogue);
        EXPECT_EQ(r.HeightText, c.heightText) << c.height;
        EXPECT_EQ(r.DeviationText, c.deviation) << c.height << " vs " << c.catalogue;
        EXPECT_EQ(r.TerminatorShiftText, "0° 15' 0\"");
    }
}
