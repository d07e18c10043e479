#include "engine/MoonSkyProjection.h"

#include "engine/Constants.h"

#include <cmath>

namespace Rechn {

namespace {

constexpr double RadiusKm = LunarRadiusKm;

double Dot(const MoonVector& a, const MoonVector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The sky's axes in selenographic terms: the projected lunar north, the
// disc's west (towards lunar east) and the line to the observer.
struct SkyAxes {
    MoonVector north, west, earth;
    double cosP, sinP;
};

SkyAxes Axes(const MoonSkyGeometry& g)
{
    SkyAxes a;
    a.earth = SelenographicDirection(g.SubEarthLatitude, g.SubEarthLongitude);
    const double lat = g.SubEarthLatitude * Deg, lon = g.SubEarthLongitude * Deg;
    // The pole minus its part along the line of sight, normalised: the
    // direction of increasing latitude at the sub-Earth point.
    a.north = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    a.west = {a.north[1] * a.earth[2] - a.north[2] * a.earth[1], a.north[2] * a.earth[0] - a.north[0] * a.earth[2],
              a.north[0] * a.earth[1] - a.north[1] * a.earth[0]};
    a.cosP = std::cos(g.AxisPositionAngle * Deg);
    a.sinP = std::sin(g.AxisPositionAngle * Deg);
    return a;
}

} // namespace

MoonVector SelenographicDirection(double latitude, double longitude)
{
    const double lat = latitude * Deg, lon = longitude * Deg;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

MoonVector ObserverDirection(const MoonSkyGeometry& g)
{
    return SelenographicDirection(g.SubEarthLatitude, g.SubEarthLongitude);
}

SkyOffset PointToSky(const MoonVector& p, const MoonSkyGeometry& g)
{
    const SkyAxes a = Axes(g);
    // Standard coordinates of the line from the observer to the point: its
    // parts across the line of sight over its part along it.
    const double along = (g.DistanceKm - Dot(p, a.earth)) / ArcsecondsPerRadian;
    const double n = Dot(p, a.north) / along; // towards the projected lunar north
    const double w = Dot(p, a.west) / along;  // 90 degrees from it towards celestial west
    return {n * a.cosP + w * a.sinP, n * a.sinP - w * a.cosP};
}

MoonSkyPoint SkyToPoint(const SkyOffset& o, const MoonSkyGeometry& g)
{
    const SkyAxes a = Axes(g);
    // The turn by P is its own inverse (a reflection's matrix).
    const double n = (o.North * a.cosP + o.East * a.sinP) / ArcsecondsPerRadian;
    const double w = (o.North * a.sinP - o.East * a.cosP) / ArcsecondsPerRadian;
    // The line of sight D e + t d, d = n north + w west - e, meets the sphere
    // where t^2 |d|^2 - 2 D t + D^2 - R^2 = 0; the nearer root is the visible side.
    const double D = g.DistanceKm;
    const double d2 = 1.0 + n * n + w * w;
    const double discriminant = D * D - d2 * (D * D - RadiusKm * RadiusKm);
    if (!(discriminant >= 0))
        return {MoonSkyStatus::NotOnMoon, {}};
    const double t = (D * D - RadiusKm * RadiusKm) / (D + std::sqrt(discriminant));
    MoonSkyPoint r;
    for (int i = 0; i < 3; ++i)
        r.Point[i] = t * (n * a.north[i] + w * a.west[i]) + (D - t) * a.earth[i];
    return r;
}

SkyPointResult SelenographicToSky(double latitude, double longitude, const MoonSkyGeometry& g, double heightKm)
{
    const MoonVector u = SelenographicDirection(latitude, longitude);
    const double r = RadiusKm + heightKm;
    SkyPointResult result;
    result.Offset = PointToSky({r * u[0], r * u[1], r * u[2]}, g);
    // Seen when the line from the observer meets the point from above its
    // horizon: (D e - r u) . u > 0.
    if (!(g.DistanceKm * Dot(u, ObserverDirection(g)) > r))
        result.Status = MoonSkyStatus::BehindLimb;
    return result;
}

SelenographicResult SkyToSelenographic(double north, double east, const MoonSkyGeometry& g)
{
    const MoonSkyPoint p = SkyToPoint({north, east}, g);
    if (p.Status != MoonSkyStatus::Ok)
        return {MoonSkyStatus::NotOnMoon, 0.0, 0.0};
    const MoonVector& v = p.Point;
    return {MoonSkyStatus::Ok, std::atan2(v[2], std::hypot(v[0], v[1])) / Deg, std::atan2(v[1], v[0]) / Deg};
}

} // namespace Rechn
