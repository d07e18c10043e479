// MoonEcliptic: the Moon's geocentric ecliptic longitude, latitude and
// distance from an abridged lunar theory.
//
// Given:
//    T          Julian centuries since J2000.0 (the callers pass UT, no
//               Delta T; see MoonPosition, Note 2)
//
// Returned (MoonEclipticResult):
//    Longitude  degrees, mean ecliptic and equinox of date, [0, 360)
//    Latitude   degrees
//    Distance   Earth radii (6378.169 km)
//
// Notes:
//  1. The method: five mean arguments (L0, l, l', F, D) with seven
//     long-period corrections; the SolarTermTable of 104 periodic terms
//     (longitude, argument of latitude, latitude factor, parallax), the
//     LatitudeTermTable of 10 further latitude terms and eleven planetary
//     terms of the longitude. The sines and cosines of the multiples of
//     l, l', F and D come from complex products of the single angles.
//  2. Accuracy, measured against libnova 0.16's complete ELP 2000-82B
//     (4000 instants 1900-2100, carried from J2000 to the mean equinox of
//     date with the IAU 1976 precession; tests/engine/
//     test_crosscheck_libnova.cpp): longitude max 4.1", latitude max 9.9",
//     distance max 30 km (29.5 km). The harmonic analysis of that test
//     finds no residual above 0.17" in longitude or 0.03" in parallax at
//     any row of the SolarTermTable.
//  3. Deliberate quirk: the series divide by 206264.81 arcseconds per
//     radian, not 206264.806; against the exact value the Moon moves by at
//     most 0.0005" in longitude, 0.00005" in latitude and 7.4 m in
//     distance over 1900-2100 (Constants.h, Note 3).
//  4. A longitude that rounds up to 360 is returned as the double below
//     360, so the range stays half-open.
//
// References:
//    Montenbruck, O., Pfleger, T., Astronomy on the Personal Computer,
//    Springer (the abridged lunar theory after E. W. Brown, in the form of
//    its routine for the Moon).
//    Chapront-Touze, M., Chapront, J., ELP 2000-82B (the reference of
//    Note 2).
#pragma once

namespace Rechn {

struct MoonEclipticResult {
    double Longitude = 0.0; // degrees
    double Latitude = 0.0;  // degrees
    double Distance = 0.0;  // Earth radii
};

MoonEclipticResult MoonEcliptic(double T);

} // namespace Rechn
