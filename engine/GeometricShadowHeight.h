// GeometricShadowHeight: the height of a lunar formation from the transit
// time of its shadow, as the exact inverse of the shadow's geometry on a
// spherical Moon seen by the observer.
//
// GeometricShadowHeight(t, beta, lambda, geometry, catalogueHeight)
//   Given:
//            t          transit time of the shadow across a north-south line
//                       of an undriven telescope's reticle, seconds of time
//            beta       the formation's selenographic latitude, degrees
//            lambda     the formation's selenographic longitude, degrees
//                       (east positive)
//            geometry   the Moon of the same instant for the same observer
//                       (ObserverGeometry.h): the exact subsolar point, the
//                       topocentric librations and axis angle, the
//                       distance from the observer and the topocentric drift
//            catalogueHeight  metres, optional
//   Returned (GeometricShadowHeightResult):
//            Status               Ok, or why there is no height (below)
//            Height               metres above the surrounding ground
//            SunAltitude          the Sun's altitude above the formation, degrees
//            ShadowLengthKm       the shadow's length on the ground, km
//            ExpectedTransitTime  seconds of time that catalogueHeight would
//                                 give now (only with a catalogue height
//                                 whose shadow reaches the visible ground)
//
// ShadowTransitTime(height, beta, lambda, geometry)
//   The forward direction: Status and the transit time, seconds, that a
//   formation of the given height (metres) shows now.
//
// Status (ShadowStatus): InDarkness (the Sun below the formation's
//   horizon), BehindLimb (the formation faces away from the observer),
//   NorthSouth (the shadow runs north-south on the sky: no transit time),
//   NegativeTime, TooLong (no peak casts so long a shadow: its grazing ray
//   would run into the night side), OnNightSide (forward: the height's
//   shadow would run into the night side), BeyondLimb (the shadow would
//   end behind the limb). The engine gives no texts; app/ words them.
//
// Notes:
//   1. The model: a sphere of radius 1738 km; the peak stands at the
//      formation's height above it; its shadow runs from the peak along the
//      Sun's direction to where the ray grazing the peak meets the sphere,
//      a distance s = (R + h) sin A - sqrt(R^2 - (R + h)^2 cos^2 A) with A
//      the Sun's altitude above the formation. On the observer's sky, seen
//      along the line from the observer and turned by the topocentric axis
//      angle, the shadow's east-west extent is s |S . W| (S the direction
//      to the Sun, W the celestial west, both in selenographic axes) over
//      the formation's distance (the centre's less R times the cosine of
//      its angle from the sub-observer point), and
//      the Moon drifts across the reticle at the rate of its topocentric
//      hour angle times cos(topocentric declination).
//   2. The inverse has a closed form: from the shadow's length s the cosine
//      rule in the triangle (centre, peak, shadow's end) gives
//      R + h = s sin A + sqrt(R^2 - s^2 cos^2 A); no iteration is needed and
//      the inverse returns the height that went into the forward model to
//      better than 1e-6 m.
//   3. Accuracy against an independent forward simulation of the
//      observation (tests/engine/test_height_physics.cpp: the lunar body
//      frame from the engine's geocentric librations and axis angle, the
//      Moon and Sun of ERFA (eraMoon98, eraEpv00), the observer of ERFA on
//      the WGS84 ellipsoid, the drift from ERFA's topocentric hour angle;
//      catalogue formations, Moon at least 15 degrees high, times 0.3 to 5
//      s), Sun 1 to 15 degrees above the formation, 600 observations on
//      each side of the centre of the disc: median 0.07 %, 90th percentile
//      0.28 % (terminator west of the centre), 0.08 % and 0.26 % (east);
//      in each band of the Sun's altitude (1-3, 3-6, 6-10, 10-15 degrees,
//      60 each, times up to 10 s) the median at most 0.18 %, the 90th
//      percentile at most 0.48 %. What it does not model: the ground's slope
//      and roughness, the refraction of the Earth's air.
#pragma once

#include "engine/ObserverGeometry.h"

#include <optional>

namespace Rechn {

enum class ShadowStatus { Ok, InDarkness, BehindLimb, NorthSouth, NegativeTime, TooLong, OnNightSide, BeyondLimb };

struct GeometricShadowHeightResult {
    ShadowStatus Status = ShadowStatus::Ok;
    double Height = 0.0;                       // metres
    double SunAltitude = 0.0;                  // degrees
    double ShadowLengthKm = 0.0;               // kilometres on the ground
    std::optional<double> ExpectedTransitTime; // seconds of time
};

struct ShadowTransit {
    ShadowStatus Status = ShadowStatus::Ok;
    double Seconds = 0.0;
};

GeometricShadowHeightResult GeometricShadowHeight(double t, double beta, double lambda, const ObserverGeometry& geometry,
                                                  std::optional<double> catalogueHeight = std::nullopt);

ShadowTransit ShadowTransitTime(double height, double beta, double lambda, const ObserverGeometry& geometry);

} // namespace Rechn
