// MoonPosition: the Moon's geocentric right ascension, declination and
// distance, true equator and equinox of date.
//
// Given:
//    T                    Julian centuries since J2000.0 (JulianCenturies:
//                         UT, no Delta T)
//
// Returned (MoonPositionResult):
//    RightAscension       degrees, [0, 360)
//    Declination          degrees
//    Distance             Earth radii, from the Earth's centre
//    EclipticLongitude    degrees, the value of MoonEcliptic (mean equinox
//                         of date: no nutation, no rotation)
//    EclipticLatitude     degrees, the value of MoonEcliptic
//    NutationInLongitude  Delta psi, radians
//
// Notes:
//  1. The method: the series position (MoonEcliptic) as a vector, turned
//     about the equinox by the mean obliquity of date (IAU 1976) and moved
//     to the true equator and equinox by the first-order nutation matrix
//     built from the five largest terms of the IAU 1980 nutation in
//     longitude and four in obliquity. The position is geometric: no light
//     time (0.7"), no aberration.
//  2. Accuracy, measured against libnova 0.16's complete ELP 2000-82B
//     turned to the true equator and equinox of date with ERFA's IAU
//     2006/2000A precession-nutation (eraPnm06a), 2572 instants 1960-2025,
//     both at the same T: direction max 9.6" (RMS 4.7"), right ascension
//     times cos(declination) max 5.3" (RMS 1.7"), declination max 9.5"
//     (RMS 4.4").
//  3. Deliberate quirk: the reports pass T of UT where the theory wants TT
//     (the routines that follow the real sky pass TT, DeltaT.h). The Moon is
//     placed where it stood Delta T earlier: measured over 1960-2025
//     (Delta T 33 to 69 s, from ERFA's eraDat), 31" RMS and 44" at most
//     along its path, 0.55" per second of Delta T on average. Against the
//     true sky (the reference of Note 2 at TT = UT + Delta T) the direction
//     is off by 32" RMS, 47" at most.
//  4. The nutation's arguments are reduced keeping their sign (not Frac);
//     they then differ by a whole turn at most, which their sines do not
//     see.
//
// References:
//    Montenbruck, O., Pfleger, T., Astronomy on the Personal Computer,
//    Springer (ecliptic to equator and the first-order nutation of
//    equatorial coordinates).
//    Lieske, J. H. et al., Astron. Astrophys. 58, 1 (1977) (the IAU 1976
//    obliquity).
//    Seidelmann, P. K., Celest. Mech. 27, 79 (1982) (the IAU 1980 nutation).
//    Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998,
//    chapters 13 and 22 (coordinate rotation, nutation and obliquity).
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
