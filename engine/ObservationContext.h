// The observation context and its time scales.
//
// One observer at one instant: the place (name, latitude north positive,
// longitude east positive, degrees) and date and time in MEZ (UT + 1 h,
// never summer time). The caller owns the one instance and passes it on;
// the time functions read it.
//
// ModifiedJulianDate(D, M, Y, h): h in decimal hours UT, may be negative or
//   exceed 24. Dates up to 4 October 1582 count in the Julian calendar, every
//   later number (the ten skipped dates included) in the Gregorian one.
// UniversalHours(c):   Hour + Minute/60 - 1.
// JulianDate(c):       MJD + 2400000.5.
// JulianCenturies(c):  T = (MJD - 51544.5) / 36525, without Delta T.
// MoonAge(c):          the Moon's age in days, 0 <= age < SynodicMonth, counted
//                      in mean synodic months; 0 one day after the new Moon
//                      of 6 January 2000.
//
// Intermediate results are formed in extended precision (long double) and
// returned as 64-bit doubles.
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
