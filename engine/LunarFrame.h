// PhysicalLibrationTerms, SelenographicPosition, AxisPositionAngle: the
// orientation of the Moon's body at an instant, and where a direction
// towards the Moon meets its surface.
//
// PhysicalLibrationTerms(T)
//   Given:     T    Julian centuries since J2000.0 (the caller's time scale)
//   Returned (LibrationTerms): the Delaunay arguments D, M, M', F and the
//              node Omega, radians; E, K1, K2; the physical librations rho,
//              sigma, tau, radians; the mean obliquity epsilon, radians.
//
// SelenographicPosition(terms, psiPrime, longitude, latitude)
//   Given:     psiPrime            the nutation subtracted from the
//                                  longitude, radians (0 for a longitude of
//                                  the mean equinox)
//              longitude, latitude the ecliptic direction FROM the body
//                                  TO the Moon's centre (of the Earth: the
//                                  Moon's geocentric longitude; of the Sun:
//                                  the Moon's heliocentric one), degrees
//   Returned (Selenographic): A, and l, b, radians: the selenographic
//              longitude ((-pi, pi]) and latitude of the point of the Moon
//              that faces the body.
//
// AxisPositionAngle(terms, psiPrime, rightAscension, librationLatitude)
//   Given:     rightAscension      the Moon's right ascension seen from the
//                                  viewer, degrees
//              librationLatitude   b of the same viewer, radians
//   Returned:  P, the position angle of the Moon's axis from the north of
//              the equator of date through the east, radians, [0, 2 pi).
//
// Notes:
//  1. The IAU mean lunar equator (I = 1.54242 degrees) with the physical
//     librations of Meeus chapter 53; PhysicalEphemerides (the Earth's
//     centre and the Sun's direction of its report) and ObserverGeometry
//     (the observer's own view and the exact subsolar point) share it.
//     Accuracy against NASA SVS 2020: PhysicalEphemerides.h, Note 2.
//
// References:
//    Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998,
//    chapter 53 (Ephemeris for physical observations of the Moon).
#pragma once

namespace Rechn {

struct LibrationTerms {
    double D, M, Mp, F, Omega; // radians
    double E, K1, K2;
    double rho, sigma, tau; // radians
    double epsilon;         // radians
};

struct Selenographic {
    double A, l, b; // radians
};

// The inclination of the mean lunar equator to the ecliptic, radians.
inline constexpr double LunarEquatorInclination = 1.54242 * 0.0174532925199433;

LibrationTerms PhysicalLibrationTerms(double T);
Selenographic SelenographicPosition(const LibrationTerms& terms, double psiPrime, double longitude, double latitude);
double AxisPositionAngle(const LibrationTerms& terms, double psiPrime, double rightAscension, double librationLatitude);

} // namespace Rechn
