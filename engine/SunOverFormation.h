// SunAltitudeOverPosition, SunRisingOverPosition, Colongitude: how high the
// Sun stands over a place on the Moon, and the Sun's selenographic
// colongitude.
//
// SunAltitudeOverPosition(b0, l0, beta, lambda)
//   Given:     b0, l0        the subsolar point, degrees:
//                            SunSelenographicLatitude and SubsolarLongitude
//                            of PhysicalEphemerides
//              beta, lambda  selenographic latitude and longitude (east
//                            positive) of the place, degrees
//   Returned:                the Sun's altitude over the place's mean
//                            horizon, degrees, [-90, 90]:
//                            sin h = sin beta sin b0
//                                    + cos beta cos b0 cos(lambda - l0)
//
// SunRisingOverPosition(l0, lambda)
//   Returned:  true while the Sun climbs over the place: the place lies west
//              of the subsolar point (sin(lambda - l0) < 0), on the morning
//              side of the terminator. The subsolar point moves west by
//              about 12.2 degrees a day.
//
// Colongitude(l0)
//   Returned:  90 - l0 reduced to [0, 360), degrees: 0 near first quarter
//              (morning terminator on the central meridian), 90 near full
//              Moon, 180 near last quarter, 270 near new Moon.
//
// Notes:
//  1. The Sun is a point at the centre of its disc, over a sphere: no
//     refraction (the Moon has no air), no relief, semi-diameter 0.27
//     degree ignored (add it for the first light on a peak).
//  2. Accuracy: exactly that of the subsolar point given, since the
//     altitude over a place changes by no more than the subsolar point
//     moves. The exact point of SubsolarPoint.h agrees with NASA SVS's
//     table for 2020 within 0.006 degree (tests/engine/
//     test_libration_nasa.cpp); the report's point of PhysicalEphemerides
//     within 0.17 degree in longitude (RMS 0.11) and 0.028 degree in
//     latitude (tests/engine/test_sun_over_formation.cpp), the Sun's motion
//     over the Moon in 21 minutes.
//
// References:
//    Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998,
//    chapter 53 (the selenographic colongitude of the Sun).
//    Wright, E., Moon Phase and Libration 2020, NASA Scientific
//    Visualization Studio (the reference table of the test).
#pragma once

namespace Rechn {

double SunAltitudeOverPosition(double sunLatitude, double sunLongitude, double latitude, double longitude);
bool SunRisingOverPosition(double sunLongitude, double longitude);
double Colongitude(double sunLongitude);

} // namespace Rechn
