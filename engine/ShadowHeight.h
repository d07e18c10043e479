// ShadowHeight: the height of a lunar formation from the transit time of its
// shadow across a north-south line of an undriven telescope's reticle, by the
// small-angle chain of the height panel.
//
// MoonSemiDiameter(x)
//   Given:
//            x   Distance (Earth radii) x 6378.169 / 1.49598e11, a
//                thousandth of the distance in astronomical units
//   Returned:
//                the apparent semi-diameter, seconds of arc:
//                0.00239739315508 / x (about 930" at 60.3 Earth radii)
//   x = 0 throws RuntimeError "Gleitkommadivision durch Null".
//
// ShadowHeight(t, beta, lambda, geometry)
//   Given:
//            t         transit time of the shadow, seconds of time
//            beta      the formation's selenographic latitude, degrees
//            lambda    the formation's selenographic longitude, degrees
//                      (east positive)
//            geometry  the Moon of the same instant (ComputeShadowGeometry):
//                      angles in degrees, SemiDiameterArcseconds, MoonAge
//                      in days
//   Returned:
//            Height           metres, never negative
//            TerminatorShift  degrees
//
// ComputeShadowGeometry(context)
//   The engine calls of one height computation, in their fixed order:
//   MoonPosition, SunPosition, PhysicalEphemerides, HorizontalPosition,
//   MoonSemiDiameter, each with T = JulianCenturies(context); MoonAge. (The
//   geometric height has its own, the observer's: ObserverGeometry.h.)
//
// Notes:
//   1. The steps: K = cos(dec) t 14.46 / cos(P), the shadow in seconds of
//      arc; D = lambda - l and E = beta - b cos(lambda), the formation from
//      the centre of the disc; F = 60.3 s / (60.3 - sin(h)), the topocentric
//      semi-diameter; the TerminatorShift |sin(beta) Bs|, positive when the
//      Sun stands north of the lunar equator on a waxing Moon or south of it
//      on a waning one; G = Lt + TerminatorShift; H = |lambda - G|, the
//      angle between the formation and the terminator; v = asin(sin H
//      cos E), w = asin(K / (cos D F)), x = asin(cos(v) w), all in radians;
//      height = |cos(v - x) / cos(v) - 1| x 1738000 m.
//   2. H is measured in selenographic longitude on both sides: G is the
//      terminator's selenographic longitude, so the formation's own
//      longitude (not its distance D from the centre of the disc) is set
//      against it. Taking G + D instead would add the libration to H and,
//      with the terminator east of the centre, give about twice the
//      terminator's longitude for a formation beside it.
//   3. Accuracy, measured against a forward model of the observation (a
//      spherical Moon of radius 1738 km, the shadow from the peak to where
//      the Sun's grazing ray meets the ground, its east-west extent on the
//      sky divided by the true drift) over real dates, places in Germany
//      and Austria and the catalogue's formations with a height (Moon at
//      least 15 degrees high, Sun 1 to 15 degrees above the formation,
//      times 0.3 to 5 s; see tests/engine/test_height_physics.cpp, the
//      observer's topocentric
//      view with ERFA's Moon, Sun and Earth rotation; 600 observations on
//      each side): median error 11.2 %, 90th percentile 34.5 % with the
//      terminator west of the centre of the disc; median 10.5 %, 90th
//      percentile 31.8 % east of it. The chain
//      ignores the direction in which the shadow falls on the sky, which
//      is what limits it; GeometricShadowHeight does not.
//   4. An arcsine argument beyond -1..1 (a long time, a formation near the
//      limb) throws RuntimeError "Ungültige Gleitkommaoperation", a zero
//      divisor "Gleitkommadivision durch Null".
//   5. Deliberate quirk: the drift of the Moon across the reticle is the
//      fixed 14.46" per second times cos(dec). The true drift (the sidereal
//      15.041" less the Moon's own motion in right ascension, geocentric)
//      is 0.22 % faster on average; measured at Aachen over
//      2000-2030 (3369 instants) 14.46 cos(dec) lies between 1.0 % below
//      and 0.9 % above it, and K and the height follow by about the same
//      fraction.
//   6. Deliberate quirk: the constant 0.00239739315508 of MoonSemiDiameter
//      is a lunar radius of 1738.76 km (with 206264.81" per radian and
//      1.49598e11 m per au), 0.044 % more than the 1738 km of the rest of
//      the engine: 0.4" on the semi-diameter, 0.044 % on F.
//
// References:
//    The forward model and its comparison: tests/engine/
//    test_height_physics.cpp (Note 3); the worked cases of every step:
//    tests/engine/test_shadow_height.cpp.
#pragma once

#include "engine/ObservationContext.h"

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
    double SemiDiameterArcseconds = 0.0;
    double MoonAge = 0.0;                  // days
};

struct ShadowHeightResult {
    double Height = 0.0;          // metres
    double TerminatorShift = 0.0; // degrees
};

// Every intermediate value of one height (Note 1), for checks by hand.
struct ShadowHeightSteps {
    double K = 0.0;               // seconds of arc
    double D = 0.0, E = 0.0;      // degrees
    double F = 0.0;               // seconds of arc
    double TerminatorShift = 0.0; // degrees
    double G = 0.0, H = 0.0;      // degrees
    double v = 0.0, w = 0.0, x = 0.0; // radians
    double Height = 0.0;          // metres
};

ShadowGeometry ComputeShadowGeometry(const ObservationContext& context);
ShadowHeightSteps ShadowHeightIntermediates(double t, double beta, double lambda, const ShadowGeometry& geometry);
ShadowHeightResult ShadowHeight(double t, double beta, double lambda, const ShadowGeometry& geometry);

} // namespace Rechn
