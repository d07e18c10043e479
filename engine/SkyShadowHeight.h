// SkyShadowHeight, SkyShadowTip: the height of a peak from its shadow as
// measured on the sky (on a calibrated picture), and the reverse: where the
// shadow's tip of a peak of given height falls on the sky.
//
// SkyShadowHeight(peak, tip, geometry)
//   Given:     peak      the point that casts the shadow (the summit or the
//                        rim), seconds of arc north and east of the disc's
//                        centre
//              tip       the shadow's end on the ground, the same way
//              geometry  MoonSkyGeometry of the picture's instant
//   Returned:  Status          see Note 4
//              Height          metres above the sphere
//              SunAltitude     the Sun's altitude over the peak, degrees
//              ShadowLengthKm  the shadow's length on the ground, from the
//                              peak's foot to the tip, km
//              RayLengthKm     from the peak to the tip along the Sun's
//                              ray, km
//              Latitude, Longitude  the peak's foot, degrees
//
// SkyShadowTip(height, latitude, longitude, geometry)
//   Given:     height (metres) of a peak at latitude, longitude (degrees)
//   Returned:  Status, Peak and Tip (sky offsets, seconds of arc) and
//              ShadowLengthKm on the ground
//
// Notes:
//   1. The tip lies on the ground: the sky offset of the tip is turned into
//      its point T on the sphere (SkyToPoint). The peak lies on the Sun's
//      ray through the tip, T + s S (S towards the Sun); s is the length
//      whose point on the sky comes nearest to the clicked peak along the
//      shadow's direction on the sky (Newton's method, three steps). This
//      removes the foreshortening; the offset across the shadow (a click
//      beside it) is left out.
//   2. The Sun's altitude A over the peak's foot and s give the height by
//      the cosine rule of ShadowRayHeight, the same relation as the
//      transit-time method (GeometricShadowHeight).
//   3. Accuracy: against the ray-traced pictures of tests/photo (cones of
//      known height on a sphere lit by the Sun, seen in perspective from the
//      observer, their own rotation matrices), the rendered peak and tip give
//      the rendered height to 1e-4 m. Measured as a user measures, the tip
//      read from the picture and every click (also the calibration's three)
//      off by up to 1 pixel, shadows >= 20 pixels at 0.5-3"/pixel: median
//      error 1.7-2.0 %, 90th percentile 4.0-6.0 % on either side of the
//      disc's centre and in either mirror state (233 shadows; the clicks'
//      scatter dominates). What it does not model: the ground's slope and
//      roughness under the shadow, the Sun's disc (its half-shadow).
//   4. Status: Ok; TipNotOnMoon (the tip lies beyond the limb);
//      NoSunDirection (the Sun stands along the line of sight, full Moon:
//      no shadow is seen); TowardsSun (the tip lies on the Sun's side of
//      the peak); PeakInDarkness; PeakBehindLimb; NoHeight (no peak casts
//      so long a shadow at this altitude). SkyShadowTip gives
//      PeakInDarkness, PeakBehindLimb, NoHeight (the shadow would run into
//      the night side) or TipBehindLimb.
//
// References:
//    The cosine rule: ShadowCosineRule.h.
#pragma once

#include "engine/MoonSkyProjection.h"

namespace Rechn {

enum class SkyShadowStatus {
    Ok,
    TipNotOnMoon,
    NoSunDirection,
    TowardsSun,
    PeakInDarkness,
    PeakBehindLimb,
    NoHeight,
    TipBehindLimb
};

struct SkyShadowHeightResult {
    SkyShadowStatus Status = SkyShadowStatus::Ok;
    double Height = 0.0;         // metres
    double SunAltitude = 0.0;    // degrees
    double ShadowLengthKm = 0.0; // on the ground
    double RayLengthKm = 0.0;    // along the Sun's ray
    double Latitude = 0.0;       // degrees, the peak's foot
    double Longitude = 0.0;      // degrees
};

struct SkyShadowTipResult {
    SkyShadowStatus Status = SkyShadowStatus::Ok;
    SkyOffset Peak;
    SkyOffset Tip;
    double ShadowLengthKm = 0.0;
};

SkyShadowHeightResult SkyShadowHeight(const SkyOffset& peak, const SkyOffset& tip, const MoonSkyGeometry& geometry);
SkyShadowTipResult SkyShadowTip(double height, double latitude, double longitude, const MoonSkyGeometry& geometry);

} // namespace Rechn
