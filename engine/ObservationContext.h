// ObservationContext: one observer at one instant, and the time scales
// derived from it.
//
// ObservationContext
//   The place (name, Latitude north positive, Longitude east positive,
//   degrees) and the date and time in MEZ (UT + 1 h, never summer time;
//   ObservationTime.h steps a summer-time clock back). The caller owns the
//   one instance and passes it on; the time functions read it.
//
// ModifiedJulianDate(D, M, Y, h)
//   Given:     D, M, Y  calendar date; up to 4 October 1582 in the Julian
//                       calendar, every later number (the ten skipped
//                       dates included) in the Gregorian one
//              h        decimal hours UT, may be negative or exceed 24
//   Returned:  the Modified Julian Date, days (JD - 2400000.5)
//
// UniversalHours(c)   Hour + Minute / 60 - 1, hours UT
// JulianDate(c)       MJD + 2400000.5, days
// JulianCenturies(c)  T = (MJD - 51544.5) / 36525, the time argument of
//                     every series of the engine
// MoonAge(c)          the Moon's age, days, 0 <= age < SynodicMonth
//
// Notes:
//  1. MEZ is UT + 1 h all year: a time in summer time (MESZ) belongs in
//     the context one hour earlier. InitialiseObservationTime does that for
//     the computer's clock; an entered time is taken as MEZ.
//  2. Deliberate quirk: T counts UT, not TT, for the reports and the
//     classic height. Its effect on the Moon, 31" RMS and 44" at most over
//     1960-2025, is measured in MoonPosition.h, Note 3. The routines that
//     follow the real sky (the observer's geometry, the exact subsolar
//     point, rise and set, the planner) take TT through DeltaT.h.
//  3. Deliberate quirk: MoonAge counts mean synodic months (29 d 12 h
//     44 min 3 s) from an epoch one day after the new Moon of 6 January
//     2000 (18:14 UT), so it reads 0 a day after new Moon. Measured against
//     the time since the true new Moon (conjunctions in ecliptic longitude
//     of libnova 0.16's ELP 2000-82B and VSOP87), 53322 instants
//     1900-2100: MoonAge is 1.16 days less on average, between 0.57 and
//     1.75 days less (standard deviation 0.31 d, the true Moon's swing
//     about the mean one). The reports show it as the Moon's age; the
//     shadow height tells the waxing from the waning Moon by it
//     (HalfSynodicMonth), which it gets wrong for about a day after full
//     and after new Moon.
//  4. Intermediate results are formed in extended precision (long double)
//     and returned as 64-bit doubles.
//
// References:
//    Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998,
//    chapter 7 (Julian Day) and chapter 49 (the mean synodic month).
//    Montenbruck, O., Pfleger, T., Astronomy on the Personal Computer,
//    Springer (the Modified Julian Date with its calendar switch).
#pragma once

#include <cstdint>
#include <string>

namespace Rechn {

struct ObservationContext {
    std::string PlaceName; // UTF-8
    double Latitude = 0.0;  // degrees, north positive
    double Longitude = 0.0; // degrees, east positive
    std::uint16_t Day = 0;
    std::uint16_t Month = 0;
    std::uint16_t Year = 0;
    std::uint16_t Hour = 0;
    std::uint16_t Minute = 0;
};

double ModifiedJulianDate(int day, int month, int year, double hourUT);
double UniversalHours(const ObservationContext& context);
double JulianDate(const ObservationContext& context);
double JulianCenturies(const ObservationContext& context);
double MoonAge(const ObservationContext& context);

} // namespace Rechn
