// GeometricShadowHeight: the height of a lunar formation from the transit
// time of its shadow, as the exact inverse of the shadow's geometry on a
// spherical Moon.
//
// GeometricShadowHeight(t, beta, lambda, geometry, catalogueHeight)
//   Given:
//            t          transit time of the shadow across a north-south line
//                       of an undriven telescope's reticle, seconds of time
//            beta       the formation's selenographic latitude, degrees
//            lambda     the formation's selenographic longitude, degrees
//                       (east positive)
//            geometry   the Moon of the same instant (ComputeShadowGeometry):
//                       subsolar point, librations (the sub-Earth point) and
//                       axis position angle in degrees, DistanceKm from the
//                       observer, DriftRate in seconds of arc per second
//            catalogueHeight  metres, optional
//   Returned:
//            Height               metres above the surrounding ground
//            SunAltitude          the Sun's altitude above the formation, degrees
//            ShadowLengthKm       the shadow's length on the ground, km
//            ExpectedTransitTime  seconds of time that catalogueHeight would
//                                 give now (only with a catalogue height
//                                 whose shadow reaches the visible ground)
//
// ShadowTransitTime(height, beta, lambda, geometry)
//   The forward direction: the transit time, seconds, that a formation of
//   the given height (metres) shows now.
//
// Notes:
//   1. The model: a sphere of radius 1738 km; the peak stands at the
//      formation's height above it; its shadow runs from the peak along the
//      Sun's direction to where the ray grazing the peak meets the sphere,
//      a distance s = (R + h) sin A - sqrt(R^2 - (R + h)^2 cos^2 A) with A
//      the Sun's altitude above the formation. On the sky, seen along the
//      line to the Earth and turned by the axis position angle, the shadow's
//      east-west extent is s |S . W| (S the direction to the Sun, W the
//      celestial west, both in selenographic axes), and the Moon drifts
//      across the reticle at (15.041" - the Moon's own rate in right
//      ascension) cos(declination) per second.
//   2. The inverse has a closed form: from the shadow's length s the cosine
//      rule in the triangle (centre, peak, shadow's end) gives
//      R + h = s sin A + sqrt(R^2 - s^2 cos^2 A); no iteration is needed and
//      the result is exact to rounding.
//   3. Accuracy: the inverse returns the height that went into the forward
//      model to better than 1e-6 m. Against the independent simulation of
//      tests/engine/test_height_physics.cpp (rotation matrices, ray and
//      sphere, the drift from the central difference of the right
//      ascension), median error 0.00004 %, 90th percentile 0.00008 % on
//      either side of the centre of the disc (the small rest is the drift's
//      one-sided difference here against the central one there). What it does not model: the
//      ground's slope and roughness, the topocentric libration (up to 1
//      degree) and the parallax in the drift (up to about 1.5 %).
//   4. Errors (RuntimeError, German): the formation in darkness ("Die
//      Formation liegt im Dunkeln."), behind the limb, a shadow that would
//      fall beyond the limb or, for no height, onto the ground at all
//      (it would run into the night side), a shadow running north-south
//      on the sky, a negative time.
#pragma once

#include "engine/ShadowHeight.h"

#include <optional>

namespace Rechn {

struct GeometricShadowHeightResult {
    double Height = 0.0;                       // metres
    double SunAltitude = 0.0;                  // degrees
    double ShadowLengthKm = 0.0;               // kilometres on the ground
    std::optional<double> ExpectedTransitTime; // seconds of time
};

GeometricShadowHeightResult GeometricShadowHeight(double t, double beta, double lambda, const ShadowGeometry& geometry,
                                                  std::optional<double> catalogueHeight = std::nullopt);

double ShadowTransitTime(double height, double beta, double lambda, const ShadowGeometry& geometry);

} // namespace Rechn
