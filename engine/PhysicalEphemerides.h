// PhysicalEphemerides: librations, position angle of the axis, terminator and
// the Sun's selenographic latitude.
//
// Given   T                 Julian centuries since J2000.0
//         moonLongitude     the Moon's ecliptic longitude, degrees
//         moonLatitude      the Moon's ecliptic latitude, degrees
//         moonDistance      Earth radii
//         rightAscension    degrees
//         sunLongitude      degrees
//         sunDistanceEarthRadii  (astronomical units x 1.49598e11 / (6378.169 x 1000))
//         nutationInLongitude    radians, as MoonPosition gives it (it is
//                           multiplied by Deg once more inside, as written)
// Returns the five values and the subsolar longitude in radians; divide by Deg (0.0174532925199433) for
// degrees.
#pragma once

namespace Rechn {

struct PhysicalEphemeridesResult {
    double LibrationLongitude = 0.0;       // radians, (-pi, pi]
    double LibrationLatitude = 0.0;        // radians
    double AxisPositionAngle = 0.0;        // radians, [0, 2 pi)
    double TerminatorLongitude = 0.0;      // radians, [-pi/2, pi/2]
    double SunSelenographicLatitude = 0.0; // radians
    double SubsolarLongitude = 0.0;        // radians, (-pi, pi]: l0, the Sun's selenographic longitude
};

PhysicalEphemeridesResult PhysicalEphemerides(double T, double moonLongitude, double moonLatitude,
                                              double moonDistance, double rightAscension,
                                              double sunLongitude, double sunDistanceEarthRadii,
                                              double nutationInLongitude);

// Astronomical units to Earth radii, as the callers convert SunDistance.
double AuToEarthRadii(double au);

} // namespace Rechn
