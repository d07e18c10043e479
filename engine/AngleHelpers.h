// ArcTan2Deg, ArcSin, LocalSiderealTime, HorizontalPosition: the angle,
// sidereal-time and horizon helpers of the engine.
//
// ArcTan2Deg(y, x)
//   Returned:  the angle of the point (x, y), degrees, (-180, 180]; 0 for
//              (0, 0); y = 0 (also -0) with x < 0 gives +180.
//
// ArcSin(x)
//   Returned:  radians, [-pi/2, pi/2]; +-1 give +-pi/2 exactly. An argument
//              beyond +-1 by rounding only (|x| - 1 below 1e-12) is
//              clamped; a larger one has no arcsine and throws RuntimeError
//              "Ungültige Gleitkommaoperation".
//
// LocalSiderealTime(T, lambdaHours, context)
//   Given:     T            Julian centuries since J2000.0 (UT)
//              lambdaHours  the observer's longitude, hours, east positive
//              context      its date and time give the UT of the day
//   Returned:  local mean sidereal time, hours, reduced by cutting toward
//              zero: in [0, 24) for positive sums, in (-24, 0] for negative
//              ones (nearly every date before 2000, where the polynomial in
//              T is negative); the hour angle built from it is the same
//              either way, the shown value keeps its sign.
//
// MeanSiderealDegrees(mjdUT, longitude)
//   Given:     mjdUT        Modified Julian Date, UT (any fraction of a day)
//              longitude    the observer's longitude, degrees, east positive
//   Returned:  the local mean sidereal time, degrees, in [longitude,
//              longitude + 360): the same polynomial as LocalSiderealTime,
//              for the routines that sample the sky at any instant.
//
// Altitude(hourAngle, declination, latitude)
//   Given:     degrees
//   Returned:  the altitude, degrees: asin(sin phi sin dec + cos phi cos dec
//              cos H), the formula of HorizontalPosition.
//
// HorizontalPosition(ra, dec, lon, T, context)
//   Given:     ra, dec      degrees, equator and equinox of date
//              lon          the observer's longitude, degrees, east positive
//              T            Julian centuries since J2000.0 (UT)
//              context      its Latitude (degrees, north positive), date
//                           and time
//   Returned (HorizontalPositionResult):
//              LocalSiderealTime  hours, as above
//              Azimuth            degrees, from the south through the west,
//                                 [0, 360)
//              Altitude           degrees, geocentric: no parallax, no
//                                 refraction
//
// Notes:
//  1. The sidereal time is the mean one (IAU 1982); with MoonPosition's
//     true right ascension the hour angle lacks the equation of the
//     equinoxes, at most 1.2 s of time (17"). UT is taken for UT1 (within
//     0.9 s).
//  2. Accuracy of the Moon's geocentric altitude (MoonPosition and
//     HorizontalPosition together), measured against libnova 0.16's
//     complete ELP 2000-82B with ERFA's IAU 2006/2000A precession-nutation
//     and apparent sidereal time at TT = UT + Delta T, 2572 instants
//     1960-2025 at 50.8 N, 0, 35.3 S and 67.9 N: max 0.0158 degree, RMS
//     0.0063, mostly the Delta T of MoonPosition, Note 3. For the Sun see
//     SunHorizontal.h.
//  3. Degrees convert with Deg (Constants.h). The sidereal time and the
//     hour angle are formed in long double (the shown azimuth and sidereal
//     time keep their last digits that way); the sines, cosines and
//     arctangents are the double functions of Trig.h.
//
// References:
//    Aoki, S. et al., Astron. Astrophys. 105, 359 (1982) (the mean
//    sidereal time).
//    Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998,
//    chapters 12 and 13 (sidereal time, horizontal coordinates).
#pragma once

#include "engine/ObservationContext.h"

namespace Rechn {

double ArcTan2Deg(double y, double x);
double ArcSin(double x);
double LocalSiderealTime(double T, double lambdaHours, const ObservationContext& context);
double MeanSiderealDegrees(double mjdUT, double longitude);
double Altitude(double hourAngle, double declination, double latitude);

struct HorizontalPositionResult {
    double LocalSiderealTime = 0.0; // hours
    double Azimuth = 0.0;           // degrees, south 0, west 90
    double Altitude = 0.0;          // degrees
};

HorizontalPositionResult HorizontalPosition(double rightAscension, double declination,
                                            double longitude, double T,
                                            const ObservationContext& context);

} // namespace Rechn
