// MinuteOfContext, ContextAtMinute: instants on a whole-minute grid of MEZ,
// for scans over nights and days.
//
// MinuteOfContext(c)
//   Given:     c       the context's Day, Month, Year, Hour, Minute (MEZ)
//   Returned:          the count of minutes since 0:00 MEZ of 17 November
//                      1858 (the day of Modified Julian Date 0), so that
//                      ModifiedJulianDate of the context = (minute - 60) / 1440
//
// ContextAtMinute(place, minute)
//   Given:     place   a context whose place (name, latitude, longitude) is
//                      kept
//              minute  a minute number
//   Returned:          the context with Day, Month, Year, Hour, Minute of
//                      that minute
//
// ModifiedJulianDateOfMinute(minute)
//   Returned:          (minute - 60) / 1440, days UT
//
// Notes:
//  1. Dates are Gregorian: minute numbers before 15 October 1582 do not
//     match the contexts' Julian dates (no observer plans that far back).
//  2. The round trip MinuteOfContext(ContextAtMinute(p, m)) == m holds for
//     every minute of 1600-9999 (tested for every day of 1900-2100 in
//     tests/engine/test_topocentric.cpp).
//
// References:
//    Hinnant, H., chrono-Compatible Low-Level Date Algorithms (2013)
//    (civil_from_days, the date of a day count).
#pragma once

#include "engine/ObservationContext.h"

namespace Rechn {

long long MinuteOfContext(const ObservationContext& context);
ObservationContext ContextAtMinute(const ObservationContext& place, long long minute);
double ModifiedJulianDateOfMinute(long long minute);

// Back: the minute count of a Modified Julian Date (UT), with the fraction
// of an instant between whole minutes.
double MinuteOfModifiedJulianDate(double mjd);

inline constexpr long long MinutesPerDay = 1440;

} // namespace Rechn
