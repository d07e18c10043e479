// InitialiseObservationTime: the observation time from the computer's
// clock, and the calendar helpers it needs.
//
// InitialiseObservationTime(context, clock)
//   Given:     clock    local civil date and time (ClockReading; seconds
//                       are dropped)
//   Returned:  context  Day, Month, Year, Hour, Minute in MEZ; the place is
//                       left alone
//
// Notes:
//  1. The clock is taken to show German civil time: MEZ in winter, summer
//     time from the last Sunday of March to the last Sunday of October,
//     hour 3 being the boundary on both changeover days (the repeated hour
//     2 of October counts as summer time). A summer-time reading is stepped
//     back by one hour, across midnight and the first of a month if need
//     be; Minute and Year never change (the changeover never falls on
//     1 January).
//  2. The calendar helpers are Gregorian; DayOfWeek is Zeller's congruence.
//
// References:
//    EU Directive 2000/84/EC (the summer-time period).
//    Zeller, C., Acta Math. 9, 131 (1887) (the day of the week).
#pragma once

#include "engine/ObservationContext.h"

namespace Rechn {

struct ClockReading {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
};

// Gregorian leap year: divisible by 4, centuries only when divisible by 400.
bool IsLeapYear(int year);

// Days of a month (1 ... 12) of a Gregorian year: 28 to 31.
int DaysInMonth(int year, int month);

// Weekday of a Gregorian date, Sunday = 1 ... Saturday = 7.
int DayOfWeek(int year, int month, int day);

// True when the clock reading lies in German summer time.
bool IsSummerTime(const ClockReading& clock);

// Sets Day, Month, Year, Hour, Minute of the context from the reading.
void InitialiseObservationTime(ObservationContext& context, const ClockReading& clock);

// The same, reading the system clock's local time.
void InitialiseObservationTime(ObservationContext& context);

} // namespace Rechn
