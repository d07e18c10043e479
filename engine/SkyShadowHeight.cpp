/*
 * Turns a peak and a shadow tip given as sky offsets into the peak's height, and turns a peak of
 * given height back into the sky offsets of the peak and its tip. The height path maps the tip
 * onto the sphere and walks along the Sun's direction to the peak. It then checks that the peak is
 * lit and on the visible side, and hands the ray length and the Sun's altitude to ShadowRayHeight.
 * The reverse path uses ShadowRayLength. Each failure sets a status and returns, leaving the
 * fields not yet filled at their defaults.
 */
#include "engine/SkyShadowHeight.h"

#include "engine/Constants.h"
#include "engine/ShadowCosineRule.h"

#include <cmath>

namespace Rechn {

namespace {

constexpr double RadiusKm = LunarRadiusKm;

double Dot(const MoonVector& a, const MoonVector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double Norm(const MoonVector& a) { return std::sqrt(Dot(a, a)); }

// The arc on the sphere between the directions of two points, km.
double GroundArcKm(const MoonVector& a, const MoonVector& b)
{
    // atan2 of the cross product's length over the dot product gives the angle between the two
    // directions without normalising them, and stays exact for small angles.
    const MoonVector c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return RadiusKm * std::atan2(Norm(c), Dot(a, b));
}

} // namespace

SkyShadowHeightResult SkyShadowHeight(const SkyOffset& peak, const SkyOffset& tip, const MoonSkyGeometry& g)
{
    SkyShadowHeightResult r;
    const MoonSkyPoint ground = SkyToPoint(tip, g);
    if (ground.Status != MoonSkyStatus::Ok) {
        r.Status = SkyShadowStatus::TipNotOnMoon;
        return r;
    }
    const MoonVector sun = SelenographicDirection(g.SubsolarLatitude, g.SubsolarLongitude);
    // s along the Sun's ray from the tip: the view is linear to 1e-4 over a
    // shadow's length, so two steps of Newton's method on the offset along
    // the shadow's direction on the sky reach the rounding.
    const double arcsecondsPerKm = ArcsecondsPerRadian / g.DistanceKm;
    // s is measured in km from the tip (s = 0) towards the Sun.
    double s = 0.0;
    for (int step = 0; step < 3; ++step) {
        const MoonVector at{ground.Point[0] + s * sun[0], ground.Point[1] + s * sun[1], ground.Point[2] + s * sun[2]};
        const SkyOffset here = PointToSky(at, g);
        // A 1 km forward difference gives the sky motion per km along the ray, in seconds of arc
        // per km.
        const double dk = 1.0; // km
        const SkyOffset ahead = PointToSky({at[0] + dk * sun[0], at[1] + dk * sun[1], at[2] + dk * sun[2]}, g);
        const double vn = (ahead.North - here.North) / dk, ve = (ahead.East - here.East) / dk;
        const double v2 = vn * vn + ve * ve;
        // Less than 1/1000 of a shadow's length shows on the sky: the Sun
        // stands within 0.06 degree of the line of sight.
        if (!(v2 > 1e-6 * arcsecondsPerKm * arcsecondsPerKm)) {
            r.Status = SkyShadowStatus::NoSunDirection;
            return r;
        }
        // The Newton step projects the sky residual onto the ray's sky direction and divides by
        // its squared speed. Only the component along the shadow is used.
        s += ((peak.North - here.North) * vn + (peak.East - here.East) * ve) / v2;
    }
    // A non-positive s puts the peak on the far side of the tip from the Sun.
    if (!(s > 0)) {
        r.Status = SkyShadowStatus::TowardsSun;
        return r;
    }
    MoonVector top;
    for (int i = 0; i < 3; ++i)
        top[i] = ground.Point[i] + s * sun[i];
    const double topNorm = Norm(top);
    const MoonVector up{top[0] / topNorm, top[1] / topNorm, top[2] / topNorm};
    // This is the sine of the Sun's altitude over the peak's horizon.
    const double sinA = Dot(up, sun);
    r.Latitude = std::atan2(up[2], std::hypot(up[0], up[1])) / Deg;
    r.Longitude = std::atan2(up[1], up[0]) / Deg;
    r.RayLengthKm = s;
    if (!(sinA > 0)) {
        r.Status = SkyShadowStatus::PeakInDarkness;
        return r;
    }
    // The peak faces the observer only when the observer's position, projected on the peak's
    // vertical, lies beyond the peak's radius.
    if (!(g.DistanceKm * Dot(up, ObserverDirection(g)) > topNorm)) {
        r.Status = SkyShadowStatus::PeakBehindLimb;
        return r;
    }
    const ShadowRayResult height = ShadowRayHeight(s, sinA);
    if (height.Status != ShadowRayStatus::Ok) {
        r.Status = SkyShadowStatus::NoHeight;
        return r;
    }
    // ShadowRayHeight works in km; the result is stored in metres.
    r.Height = height.Kilometres * 1000.0;
    r.SunAltitude = std::asin(sinA) / Deg;
    // The length runs from the peak's foot direction to the tip on the ground.
    r.ShadowLengthKm = GroundArcKm(up, ground.Point);
    return r;
}

SkyShadowTipResult SkyShadowTip(double height, double latitude, double longitude, const MoonSkyGeometry& g)
{
    SkyShadowTipResult r;
    const MoonVector up = SelenographicDirection(latitude, longitude);
    const MoonVector sun = SelenographicDirection(g.SubsolarLatitude, g.SubsolarLongitude);
    const double sinA = Dot(up, sun);
    // The height is given in metres, and the peak's radius is in km.
    const double top = RadiusKm + height / 1000.0;
    r.Peak = PointToSky({top * up[0], top * up[1], top * up[2]}, g);
    // Tip is set to Peak, so every early return still carries a defined tip.
    r.Tip = r.Peak;
    if (!(sinA > 0)) {
        r.Status = SkyShadowStatus::PeakInDarkness;
        return r;
    }
    if (!(g.DistanceKm * Dot(up, ObserverDirection(g)) > top)) {
        r.Status = SkyShadowStatus::PeakBehindLimb;
        return r;
    }
    const ShadowRayResult length = ShadowRayLength(height / 1000.0, sinA);
    if (length.Status != ShadowRayStatus::Ok) {
        r.Status = SkyShadowStatus::NoHeight;
        return r;
    }
    MoonVector end;
    for (int i = 0; i < 3; ++i)
        end[i] = top * up[i] - length.Kilometres * sun[i];
    r.Tip = PointToSky(end, g);
    r.ShadowLengthKm = GroundArcKm(up, end);
    // The tip lies on the sphere, so |end| = RadiusKm. The same horizon test as for the peak reads
    // D(end·o) > R². Tip and length stay filled when the status is set.
    if (!(g.DistanceKm * Dot(end, ObserverDirection(g)) > RadiusKm * RadiusKm))
        r.Status = SkyShadowStatus::TipBehindLimb;
    return r;
}

} // namespace Rechn
