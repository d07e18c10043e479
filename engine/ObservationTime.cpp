/*
 * Decides whether a German civil clock reading falls in summer time, using Gregorian weekday and
 * month-length helpers. It then turns the reading into the engine's MEZ context, stepping a summer
 * reading back one hour.
 */
#include "engine/ObservationTime.h"

#include <ctime>

namespace Rechn {

namespace {

// Day of the last Sunday of a month with 31 days.
int LastSunday(int year, int month) { return 32 - DayOfWeek(year, month, 31); }

} // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DayOfWeek(int year, int month, int day)
{
    // Zeller's congruence for the Gregorian calendar; h = 0 is Saturday.
    int m = month;
    int y = year;
    // January and February count as months 13 and 14 of the previous year, as Zeller's formula
    // requires.
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    const int K = y % 100;
    const int J = y / 100;
    const int h = (day + 13 * (m + 1) / 5 + K + K / 4 + J / 4 + 5 * J) % 7;
    return (h + 6) % 7 + 1; // Sunday = 1 ... Saturday = 7
}

bool IsSummerTime(const ClockReading& clock)
{
    const bool sunday = DayOfWeek(clock.Year, clock.Month, clock.Day) == 1;
    if (clock.Month >= 4 && clock.Month <= 9)
        return true;
    if (clock.Month == 3) {
        // LastSunday is 32 minus the weekday of the 31st. A Saturday 31st (7) gives the 25th, and
        // a Sunday 31st (1) gives the 31st.
        const int ls = LastSunday(clock.Year, 3);
        return clock.Day > ls || (clock.Day == ls && sunday && clock.Hour >= 3);
    }
    if (clock.Month == 10) {
        const int ls = LastSunday(clock.Year, 10);
        return clock.Day < ls || (clock.Day == ls && sunday && clock.Hour <= 2);
    }
    return false;
}

void InitialiseObservationTime(ObservationContext& context, const ClockReading& clock)
{
    int year = clock.Year, month = clock.Month, day = clock.Day, hour = clock.Hour;
    if (IsSummerTime(clock)) {
        // Summer time never includes 1 March, so month - 1 stays at 3 or more and the year never
        // changes. The earliest case is 1 April 0:xx, which becomes 31 March 23:xx.
        if (hour == 0 && day == 1) {
            month -= 1;
            day = DaysInMonth(year, month);
            hour = 23;
        } else if (hour == 0) {
            day -= 1;
            hour = 23;
        } else {
            hour -= 1;
        }
    }
    context.Year = static_cast<std::uint16_t>(year);
    context.Month = static_cast<std::uint16_t>(month);
    context.Day = static_cast<std::uint16_t>(day);
    context.Hour = static_cast<std::uint16_t>(hour);
    context.Minute = static_cast<std::uint16_t>(clock.Minute);
}

void InitialiseObservationTime(ObservationContext& context)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r applies the process time zone. tm_year counts from 1900 and tm_mon from 0;
    // seconds are dropped.
    localtime_r(&now, &local);
    InitialiseObservationTime(context, ClockReading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                    local.tm_hour, local.tm_min});
}

} // namespace Rechn
