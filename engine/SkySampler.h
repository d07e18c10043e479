// SampleSky: the Sun and the Moon in one observer's sky at any instant: the
// sampler behind every search in time (rise, transit and set, the planner).
//
// SampleSky(latitude, longitude, mjdUT)
//   Given:     latitude, longitude  the observer, degrees (north and east
//                                   positive)
//              mjdUT                Modified Julian Date, UT (any
//                                   fraction); positions at TT (DeltaT.h)
//   Returned (SkySample), degrees:
//      SunAltitude       the Sun's centre, geocentric, no refraction
//      MoonAltitude      the Moon's centre, topocentric, no refraction
//      MoonUpperLimb     the upper limb above the apparent horizon:
//                        MoonAltitude + topocentric semi-diameter + 34'
//      MoonHourAngle     geocentric hour angle, (-180, 180]
//
// Rate bounds (degrees per day) for the searches of TimeSearch.h:
//   AltitudeRateBound  no altitude of the Sun or the Moon changes faster
//                      (the sidereal turn, 361 degrees a day, and the
//                      parallax's own change; 370 with a margin)
//   HourAngleRateBound the Moon's hour angle in radians a day (6.3; 6.5)
//
// Notes:
//  1. The Moon of MoonPosition, the Sun of SunEquatorial, both at TT; the
//     mean sidereal time of AngleHelpers.h at UT; the parallax of
//     TopocentricAltitude (spherical Earth). Accuracy of the altitudes:
//     MoonTopocentric.h, Note 2 (against libnova and ERFA, 0.0071 degree
//     at most at the same T) and SunHorizontal.h, Note 2; with TT the
//     Delta T error of those notes is gone.
#pragma once

namespace Rechn {

struct SkySample {
    double SunAltitude = 0.0;   // degrees
    double MoonAltitude = 0.0;  // degrees, topocentric
    double MoonUpperLimb = 0.0; // degrees, apparent horizon
    double MoonHourAngle = 0.0; // degrees
};

SkySample SampleSky(double latitude, double longitude, double mjdUT);

inline constexpr double AltitudeRateBound = 370.0; // degrees per day
inline constexpr double HourAngleRateBound = 6.5;  // radians per day

} // namespace Rechn
