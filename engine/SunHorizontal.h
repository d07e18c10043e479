// SunEquatorial, SunHorizontalPosition: the Sun's right ascension and
// declination, and its place in the observer's sky.
//
// SunEquatorial(T)
//   Given:
//      T               Julian centuries since J2000.0 (JulianCenturies: UT,
//                      no Delta T)
//   Returned (SunEquatorialResult):
//      RightAscension  degrees, [0, 360)
//      Declination     degrees
//   SunPosition's ecliptic longitude and latitude turned about the equinox
//   by the mean obliquity of date (IAU 1976, the rotation MoonPosition
//   uses): mean equator and equinox of date, geometric.
//
// SunHorizontalPosition(context)
//   Given:
//      context         place (degrees) and time (MEZ)
//   Returned (HorizontalPositionResult of AngleHelpers.h):
//      LocalSiderealTime  hours
//      Azimuth            degrees, from the south through the west
//      Altitude           degrees, geocentric, no refraction
//
// Notes:
//  1. Left out: the nutation (at most 19" along the ecliptic), the
//     aberration (20.5"), the Sun's parallax (8.8" in the horizon) and the
//     refraction (34' at the horizon; the twilight limits are geometric
//     altitudes of the Sun's centre, defined without it).
//  2. Accuracy, measured against libnova 0.16's ln_get_solar_equ_coords
//     (VSOP87 with nutation and aberration, precessed from J2000 to the
//     date) and ln_get_hrz_from_equ at 48.1 N over 2000-2030, one instant
//     every 7 days 173 minutes: altitude max 0.0065 degree
//     (tests/engine/test_topocentric.cpp prints the figure).
//
// References:
//    Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998,
//    chapter 13 (transformation of coordinates).
//    Lieske, J. H. et al., Astron. Astrophys. 58, 1 (1977) (the IAU 1976
//    obliquity).
#pragma once

#include "engine/AngleHelpers.h"
#include "engine/ObservationContext.h"

namespace Rechn {

struct SunEquatorialResult {
    double RightAscension = 0.0; // degrees
    double Declination = 0.0;    // degrees
};

SunEquatorialResult SunEquatorial(double T);
HorizontalPositionResult SunHorizontalPosition(const ObservationContext& context);

} // namespace Rechn
