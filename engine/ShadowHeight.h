// Height of a lunar formation from the transit time of its shadow.
//
// MoonSemiDiameter(x)
//   x = Distance (Earth radii) x 6378.169 / 1.49598e11, a thousandth of the
//   distance in astronomical units. Returns the apparent semi-diameter in
//   seconds of arc: 0.00239739315508 / x (about 930" at 60.3 Earth radii).
//   x = 0 throws RuntimeError "Gleitkommadivision durch Null".
//
// ShadowHeight(t, beta, lambda, geometry)
//   t       transit time of the shadow across the reticle, seconds of time
//   beta    the formation's selenographic latitude, degrees
//   lambda  the formation's selenographic longitude, degrees
//   geometry  the Moon's current state, all in degrees except SemiDiameter
//           (seconds of arc) and MoonAge (days), computed for the same
//           instant just before (ComputeShadowGeometry does it in order).
//   Returns the height in metres (never negative) and TerminatorShift in
//   degrees. An arcsine argument beyond -1..1 throws RuntimeError
//   "Ungültige Gleitkommaoperation", a zero divisor "Gleitkommadivision durch Null".
//
// ComputeShadowGeometry(context)
//   The engine calls of one height computation, in their fixed order:
//   MoonPosition, SunPosition, PhysicalEphemerides, HorizontalPosition,
//   MoonSemiDiameter, each with T = JulianCenturies(context); MoonAge too.
#pragma once

#include "ObservationContext.h"

namespace Rechn {

double MoonSemiDiameter(double x);

struct ShadowGeometry {
    double Declination = 0.0;              // degrees
    double AxisPositionAngle = 0.0;        // degrees
    double LibrationLongitude = 0.0;       // degrees
    double LibrationLatitude = 0.0;        // degrees
    double TerminatorLongitude = 0.0;      // degrees
    double SunSelenographicLatitude = 0.0; // degrees
    double Altitude = 0.0;                 // degrees
    double SemiDiameter = 0.0;             // seconds of arc
    double MoonAge = 0.0;                  // days
};

struct ShadowHeightResult {
    double Height = 0.0;          // metres
    double TerminatorShift = 0.0; // degrees
};

ShadowGeometry ComputeShadowGeometry(const ObservationContext& context);
ShadowHeightResult ShadowHeight(double t, double beta, double lambda, const ShadowGeometry& geometry);

} // namespace Rechn
