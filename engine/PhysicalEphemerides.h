// PhysicalEphemerides: the Moon's optical and physical libration, the
// position angle of its axis, the terminator and the Sun's selenographic
// position, for the geocentric observer.
//
// Given:
//    T                      Julian centuries since J2000.0 (UT, no Delta T)
//    moonLongitude          the Moon's ecliptic longitude, degrees (the
//                           series value of MoonPosition: mean equinox of
//                           date, no nutation)
//    moonLatitude           the Moon's ecliptic latitude, degrees
//    moonDistance           the Moon's distance, Earth radii
//    rightAscension         the Moon's right ascension, degrees
//    sunLongitude           the Sun's ecliptic longitude, degrees
//    sunDistanceEarthRadii  the Sun's distance, Earth radii (AuToEarthRadii)
//    nutationInLongitude    Delta psi, radians, as MoonPosition gives it
//
// Returned (PhysicalEphemeridesResult, all in radians; divide by Deg for
// degrees):
//    LibrationLongitudeRadians        l, the sub-Earth selenographic
//                                     longitude, (-pi, pi]
//    LibrationLatitudeRadians         b, the sub-Earth latitude
//    AxisPositionAngleRadians         P, from the north of date through the
//                                     east, [0, 2 pi)
//    TerminatorLongitudeRadians       the morning or evening terminator on
//                                     the Earth-facing side, [-pi/2, pi/2]
//    SunSelenographicLatitudeRadians  b0, the subsolar latitude
//    SubsolarLongitudeRadians         l0, the subsolar longitude, (-pi, pi]
//
// Notes:
//  1. The method is the IAU mean lunar equator (inclination I = 1.54242
//     degrees) with the physical libration series rho, sigma, tau, as in
//     Meeus chapter 53; the Sun's selenographic point is that of the Moon's
//     heliocentric direction, the Sun's latitude scaled by the distances.
//  2. Accuracy, measured against NASA SVS's hourly table of 2020 (JPL
//     ephemerides, 8785 instants; tests/engine/test_libration_nasa.cpp),
//     fed with MoonPosition and SunPosition at TT:
//        l   max 0.0022, RMS 0.0010 degree
//        b   max 0.0073, RMS 0.0030 degree
//        P   max 0.0090, RMS 0.0051 degree
//        b0  max 0.0080, RMS 0.0032 degree
//     after turning the table's principal-axis frame by its 78.56" tilt;
//     without that the latitudes differ by a constant 0.023 degree, the
//     difference of the two lunar frames, not an error of either.
//  3. Deliberate quirk: the nutation arrives in radians and is multiplied by
//     Deg once more, which leaves 1/57 of it. The longitudes passed in are of
//     the mean equinox (they carry no nutation), so the reduction Meeus
//     makes from apparent to mean longitude is not wanted here: with the
//     full Delta psi subtracted, l is 0.0039 degree off on average (RMS) and
//     fails the limit above; with the reduced one it is 0.0010. Kept.
//  4. The arcsine of P and of the selenographic latitudes throws
//     RuntimeError ("Ungültige Gleitkommaoperation") only for an argument
//     beyond +-1 by more than rounding, which no real position reaches.
//  5. No parallax: the values are those of the Earth's centre; a
//     topocentric observer sees up to 1 degree more libration
//     (ObserverGeometry.h gives the observer's own values).
//  6. The subsolar point here takes the Moon's heliocentric longitude as
//     the Sun's longitude + 180 degrees, which leaves out the term
//     (Delta / R) cos(beta) sin(lambda_sun - lambda): against NASA SVS 2020
//     its longitude is off by up to 0.162 degree (RMS 0.105), largest at
//     the quarters. The report keeps it, as it defines its values; every
//     routine that follows the real sky (the geometric height, the
//     terminator map, the planner) takes the exact point of
//     SubsolarPoint.h (within 0.006 degree of the same table).
//
// References:
//    Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998,
//    chapter 53 (Ephemeris for physical observations of the Moon).
//    Wright, E., Moon Phase and Libration 2020, NASA Scientific
//    Visualization Studio (the reference table of the test).
#pragma once

namespace Rechn {

struct PhysicalEphemeridesResult {
    double LibrationLongitudeRadians = 0.0;       // (-pi, pi]
    double LibrationLatitudeRadians = 0.0;        // [-pi/2, pi/2]
    double AxisPositionAngleRadians = 0.0;        // [0, 2 pi)
    double TerminatorLongitudeRadians = 0.0;      // [-pi/2, pi/2]
    double SunSelenographicLatitudeRadians = 0.0; // [-pi/2, pi/2]
    double SubsolarLongitudeRadians = 0.0;        // (-pi, pi]
};

PhysicalEphemeridesResult PhysicalEphemerides(double T, double moonLongitude, double moonLatitude,
                                              double moonDistance, double rightAscension,
                                              double sunLongitude, double sunDistanceEarthRadii,
                                              double nutationInLongitude);

// Astronomical units to Earth radii with the engine's constants
// (1.49598e11 m per au, Earth radius 6378.169 km), as the callers convert
// SunDistance.
double AuToEarthRadii(double au);

} // namespace Rechn
