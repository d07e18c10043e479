// ModifiedJulianDate, JulianDate, JulianCenturies, MoonAge and the
// observation time taken from the clock.
#include "engine/Constants.h"
#include "engine/FloorDiv.h"
#include "engine/ObservationContext.h"
#include "engine/ObservationTime.h"
#include "tests/common/TestContexts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Rechn;

namespace {

// The place does not enter the time scales.
ObservationContext At(int day, int month, int year, int hour, int minute)
{
    return TestContexts::Aachen(day, month, year, hour, minute);
}

} // namespace

TEST(ModifiedJulianDate, KnownDates)
{
    struct Case {
        int d, m, y;
        double hour;
        double mjd;
    };
    const Case cases[] = {
        {1, 1, 2000, 12, 51544.5},
        {17, 11, 1858, 0, 0},
        {4, 10, 1582, 0, -100841},  // last Julian date
        {15, 10, 1582, 0, -100840}, // first Gregorian date: no gap in the count
        {5, 10, 1582, 0, -100850},  // a skipped date, counted by the Gregorian rule
        {29, 2, 2000, 0, 51603},
        {1, 3, 2000, 0, 51604},
        {1, 1, 1, 0, -678577},      // Julian calendar, year 1
        {1, 1, 2000, -0.5, 51543.979166666666667},
        {31, 12, 9999, 0, 2973483},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ModifiedJulianDate(c.d, c.m, c.y, c.hour), c.mjd, 1e-9)
            << c.d << "." << c.m << "." << c.y << " " << c.hour << "h";
}

TEST(ModifiedJulianDate, EveryDayFromYear1To9999FollowsTheDayBefore)
{
    static constexpr int daysJulian[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const auto leap = [](int y, bool gregorian) {
        return gregorian ? (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 : y % 4 == 0;
    };
    double previous = ModifiedJulianDate(1, 1, 1, 0) - 1;
    int failures = 0;
    for (int y = 1; y <= 9999 && failures < 5; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const bool gregorian = y > 1582 || (y == 1582 && m > 10);
            const int length = m == 2 && leap(y, gregorian) ? 29 : daysJulian[m - 1];
            for (int d = 1; d <= length; ++d) {
                if (y == 1582 && m == 10 && d > 4 && d < 15)
                    continue; // the dates the calendar reform skipped
                const double mjd = ModifiedJulianDate(d, m, y, 0);
                if (mjd != previous + 1 && ++failures < 5)
                    ADD_FAILURE() << d << "." << m << "." << y << ": " << mjd << " after " << previous;
                previous = mjd;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(TimeScales, ContextInstants)
{
    const ObservationContext j2000 = At(1, 1, 2000, 13, 0);
    EXPECT_EQ(JulianCenturies(j2000), 0.0);
    EXPECT_EQ(JulianDate(j2000), 2451545.0);

    const ObservationContext early = At(1, 1, 2000, 0, 30);
    EXPECT_EQ(UniversalHours(early), -0.5);
    EXPECT_NEAR(JulianDate(early), 2451544.4791666667, 1e-9); // 31.12.1999, 23:30 UT

    const ObservationContext aachen = At(5, 3, 2004, 21, 7);
    EXPECT_NEAR(JulianDate(aachen), 2453070.3381944, 1e-6);
}

TEST(MoonAge, ScaleOfTheProgram)
{
    // The new Moon of 6 January 2000 (JD 2451550.2597) reads about 28.532;
    // one day later about 0.0015.
    ObservationContext newMoon = At(6, 1, 2000, 19, 14); // 18:14 UT = JD 2451550.2597
    EXPECT_NEAR(MoonAge(newMoon), 28.532, 0.001);
    ObservationContext dayAfter = At(7, 1, 2000, 19, 14);
    EXPECT_NEAR(MoonAge(dayAfter), 0.0015, 0.001);

    for (int day = 1; day <= 28; ++day)
        for (int hour = 0; hour < 24; hour += 5) {
            const double age = MoonAge(At(day, 2, 2024, hour, 0));
            EXPECT_GE(age, 0.0);
            EXPECT_LT(age, SynodicMonth);
        }
}

TEST(ObservationTime, WeekdaysSundayIsOne)
{
    EXPECT_EQ(DayOfWeek(2000, 1, 1), 7);   // Saturday
    EXPECT_EQ(DayOfWeek(2024, 3, 31), 1);  // Sunday
    EXPECT_EQ(DayOfWeek(2026, 12, 16), 4); // Wednesday
    EXPECT_EQ(DayOfWeek(1582, 10, 15), 6); // Friday
}

TEST(ObservationTime, SummerTimeIsTakenOut)
{
    // Last Sundays: 30 March and 26 October 2025.
    struct Case {
        ClockReading clock;
        int day, month, hour;
    };
    const Case cases[] = {
        {{2025, 4, 1, 0, 30}, 31, 3, 23},   // across the first of a month
        {{2025, 10, 1, 0, 10}, 30, 9, 23},
        {{2025, 3, 30, 2, 30}, 30, 3, 2},   // changeover day, before 3:00: MEZ
        {{2025, 3, 30, 3, 0}, 30, 3, 2},
        {{2025, 3, 29, 12, 0}, 29, 3, 12},  // before the last Sunday
        {{2025, 3, 31, 12, 0}, 31, 3, 11},
        {{2025, 10, 26, 2, 30}, 26, 10, 1}, // the repeated hour counts as summer time
        {{2025, 10, 26, 3, 0}, 26, 10, 3},
        {{2025, 10, 25, 23, 0}, 25, 10, 22},
        {{2025, 10, 27, 12, 0}, 27, 10, 12},
        {{2025, 7, 15, 0, 45}, 14, 7, 23},
        {{2025, 1, 15, 0, 45}, 15, 1, 0},
        {{2024, 3, 1, 0, 5}, 1, 3, 0},      // March before the changeover: unchanged
        {{2024, 5, 1, 0, 5}, 30, 4, 23},
        {{2025, 12, 31, 23, 59}, 31, 12, 23},
    };
    for (const Case& c : cases) {
        ObservationContext context;
        InitialiseObservationTime(context, c.clock);
        EXPECT_EQ(context.Day, c.day) << c.clock.Day << "." << c.clock.Month << " " << c.clock.Hour;
        EXPECT_EQ(context.Month, c.month) << c.clock.Day << "." << c.clock.Month << " " << c.clock.Hour;
        EXPECT_EQ(context.Hour, c.hour) << c.clock.Day << "." << c.clock.Month << " " << c.clock.Hour;
        EXPECT_EQ(context.Year, c.clock.Year);
        EXPECT_EQ(context.Minute, c.clock.Minute);
    }
}

TEST(ObservationTime, SystemClockGivesAValidDate)
{
    ObservationContext context;
    InitialiseObservationTime(context);
    EXPECT_GE(context.Year, 2024);
    EXPECT_GE(context.Month, 1);
    EXPECT_LE(context.Month, 12);
    EXPECT_GE(context.Day, 1);
    EXPECT_LE(context.Day, 31);
    EXPECT_LE(context.Hour, 23);
    EXPECT_LE(context.Minute, 59);
}

// The floor of the exact quotient, taken in long double (exact for these
// magnitudes) as the reference, on both sides of zero and at multiples.
TEST(FloorDiv, RoundsTowardsMinusInfinity)
{
    for (const long long b : {1LL, 60LL, 1440LL, 146097LL})
        for (long long a = -3 * b - 2; a <= 3 * b + 2; a += (b > 100 ? b / 7 + 1 : 1)) {
            const long long reference = static_cast<long long>(std::floor(static_cast<long double>(a) / b));
            EXPECT_EQ(Rechn::FloorDiv(a, b), reference) << a << " / " << b;
        }
    for (const long long a : {-1LL, -1440LL, -1441LL, 0LL, 1439LL, 1440LL})
        EXPECT_EQ(Rechn::FloorDiv(a, 1440), static_cast<long long>(std::floor(a / 1440.0L))) << a;
    static_assert(Rechn::FloorDiv(-1, 1440) == -1 && Rechn::FloorDiv(-1440, 1440) == -1);
}
