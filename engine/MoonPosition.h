// MoonPosition: the Moon's geocentric equatorial position, true equator and
// equinox of date.
//
// Given   T  Julian centuries since J2000.0 (UT; no Delta T anywhere)
// Returns RightAscension (degrees, [0, 360)), Declination (degrees),
//         Distance (Earth radii), EclipticLongitude and EclipticLatitude
//         (degrees, the series values: no nutation, no rotation) and
//         NutationInLongitude (radians).
//
// The series position is rotated by the mean obliquity of date and then
// corrected for nutation to first order (the nutation uses its own 2 pi,
// arcsecond constant and fractional part, which keeps the sign).
#pragma once

namespace Rechn {

struct MoonPositionResult {
    double RightAscension = 0.0;      // degrees
    double Declination = 0.0;         // degrees
    double Distance = 0.0;            // Earth radii
    double EclipticLongitude = 0.0;   // degrees
    double EclipticLatitude = 0.0;    // degrees
    double NutationInLongitude = 0.0; // radians
};

MoonPositionResult MoonPosition(double T);

} // namespace Rechn
