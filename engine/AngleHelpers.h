// Angle, coordinate and sidereal-time helpers.
//
// ArcTan2Deg(y, x)  angle of the point (x, y) in degrees, (-180, 180];
//                   0 for (0, 0); y = 0 (also -0) with x < 0 gives +180.
// ArcSin(x)         radians in [-pi/2, pi/2]; +-1 give +-pi/2 exactly.
//                   An argument beyond +-1 by rounding only (|x| - 1 below
//                   1e-12) is clamped; a larger one has no arcsine and throws
//                   RuntimeError "Ungültige Gleitkommaoperation".
// LocalSiderealTime(T, lambdaHours, context)
//                   local mean sidereal time in hours, reduced by cutting
//                   toward zero (negative, in (-24, 0], for negative sums).
// HorizontalPosition(ra, dec, lon, T, context)
//                   azimuth (from the south through the west, [0, 360)) and
//                   geocentric altitude, degrees; no parallax, no refraction.
//                   Reads the context's Latitude.
//
// Degrees convert with Deg = 0.0174532925199433. The sidereal time and the
// hour angle are formed in long double (the shown azimuth and sidereal time
// keep their last digits that way); the sines, cosines and arctangents are
// the double functions of Trig.h.
#pragma once

#include "ObservationContext.h"

namespace Rechn {

double ArcTan2Deg(double y, double x);
double ArcSin(double x);
double LocalSiderealTime(double T, double lambdaHours, const ObservationContext& context);

struct HorizontalPositionResult {
    double LocalSiderealTime = 0.0; // hours
    double Azimuth = 0.0;           // degrees, south 0, west 90
    double Altitude = 0.0;          // degrees
};

HorizontalPositionResult HorizontalPosition(double rightAscension, double declination,
                                            double longitude, double T,
                                            const ObservationContext& context);

} // namespace Rechn
