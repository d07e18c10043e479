#include "engine/GeometricShadowHeight.h"

#include "engine/Constants.h"
#include "engine/ShadowCosineRule.h"
#include "engine/Trig.h"

#include <cmath>

namespace Rechn {

namespace {


struct Vector {
    double x = 0.0, y = 0.0, z = 0.0;
};

Vector operator*(double k, const Vector& a) { return {k * a.x, k * a.y, k * a.z}; }
Vector operator-(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vector& a) { return std::sqrt(Dot(a, a)); }

// Selenographic unit vector: x to longitude 0 on the equator, y to 90
// degrees east, z to the north pole.
Vector Direction(double longitudeDeg, double latitudeDeg)
{
    const double lon = longitudeDeg * Deg, lat = latitudeDeg * Deg;
    return {Cos(lat) * Cos(lon), Cos(lat) * Sin(lon), Sin(lat)};
}

// What the shadow's geometry needs of one formation at one instant.
struct Scene {
    Vector up;          // the formation's direction from the Moon's centre
    Vector sun;         // towards the Sun
    Vector earth;       // towards the observer
    double sinAltitude; // the Sun's altitude above the formation
    double kmPerSecond; // shadow length along the Sun's direction per second of transit time
};

ShadowStatus MakeScene(double beta, double lambda, const ObserverGeometry& g, Scene& s)
{
    s.up = Direction(lambda, beta);
    s.sun = Direction(g.Subsolar.Longitude, g.Subsolar.Latitude);
    s.earth = Direction(g.SubObserverLongitude, g.SubObserverLatitude);
    s.sinAltitude = Dot(s.up, s.sun);
    if (s.sinAltitude <= 0)
        return ShadowStatus::InDarkness;
    if (Dot(s.up, s.earth) <= 0)
        return ShadowStatus::BehindLimb;

    // The sky seen from the Earth: the lunar axis projected onto it, the
    // west of the disc beside it, then celestial west by the axis position
    // angle (measured from celestial north through east).
    const Vector pole{0, 0, 1};
    const Vector axis = pole - Dot(pole, s.earth) * s.earth;
    const Vector north = (1.0 / Length(axis)) * axis;
    const Vector west = Cross(north, s.earth);
    const double P = g.AxisPositionAngle * Deg;
    const Vector celestialWest = Cos(P) * west - Sin(P) * north;

    // The formation stands nearer to the observer than the Moon's centre by
    // its height over the disc's plane (up to one lunar radius, 0.45 %).
    const double distanceKm = g.DistanceKm - LunarRadiusKm * Dot(s.up, s.earth);
    const double eastWestPerKm = std::fabs(Dot(s.sun, celestialWest)) * ArcsecondsPerRadian / distanceKm;
    const double secondsPerKm = eastWestPerKm / g.DriftRate;
    if (!(secondsPerKm > 0) || !std::isfinite(secondsPerKm))
        return ShadowStatus::NorthSouth;
    s.kmPerSecond = 1.0 / secondsPerKm;
    return ShadowStatus::Ok;
}

// The end of the shadow of a peak at radius R + h whose shadow runs s km.
Vector ShadowEnd(const Scene& s, double heightKm, double lengthKm)
{
    return (LunarRadiusKm + heightKm) * s.up - lengthKm * s.sun;
}

bool Visible(const Scene& s, const Vector& end) { return Dot(end, s.earth) > 0; }

// Length of the shadow along the Sun's ray, km; none when the grazing ray
// misses the sphere (the shadow would run into the night side).
std::optional<double> ShadowLength(const Scene& s, double heightKm)
{
    const ShadowRayResult length = ShadowRayLength(heightKm, s.sinAltitude);
    if (length.Status != ShadowRayStatus::Ok)
        return std::nullopt;
    return length.Kilometres;
}

ShadowTransit TransitTime(const Scene& s, double heightMetres)
{
    const std::optional<double> length = ShadowLength(s, heightMetres / 1000.0);
    if (!length)
        return {ShadowStatus::OnNightSide, 0.0};
    if (!Visible(s, ShadowEnd(s, heightMetres / 1000.0, *length)))
        return {ShadowStatus::BeyondLimb, 0.0};
    return {ShadowStatus::Ok, *length / s.kmPerSecond};
}

} // namespace

GeometricShadowHeightResult GeometricShadowHeight(double t, double beta, double lambda, const ObserverGeometry& g,
                                                  std::optional<double> catalogueHeight)
{
    GeometricShadowHeightResult result;
    if (!(t >= 0)) {
        result.Status = ShadowStatus::NegativeTime;
        return result;
    }
    Scene s;
    result.Status = MakeScene(beta, lambda, g, s);
    if (result.Status != ShadowStatus::Ok)
        return result;
    const double sinA = s.sinAltitude;
    const double length = t * s.kmPerSecond; // along the Sun's ray, km

    // The cosine rule in the triangle (centre, peak, end of the shadow); a
    // shadow longer than R tan A no peak can cast: its grazing ray runs past
    // the sphere.
    const ShadowRayResult height = ShadowRayHeight(length, sinA);
    if (height.Status != ShadowRayStatus::Ok) {
        result.Status = ShadowStatus::TooLong;
        return result;
    }
    const double heightKm = height.Kilometres;
    const Vector end = ShadowEnd(s, heightKm, length);
    if (!Visible(s, end)) {
        result.Status = ShadowStatus::BeyondLimb;
        return result;
    }
    result.Height = heightKm * 1000.0;
    result.SunAltitude = std::asin(sinA) / Deg;
    result.ShadowLengthKm = LunarRadiusKm * std::atan2(Length(Cross(s.up, end)), Dot(s.up, end));
    if (catalogueHeight && *catalogueHeight >= 0) {
        // Only a shadow that ends on the visible ground gives a time to expect.
        const ShadowTransit expected = TransitTime(s, *catalogueHeight);
        if (expected.Status == ShadowStatus::Ok)
            result.ExpectedTransitTime = expected.Seconds;
    }
    return result;
}

ShadowTransit ShadowTransitTime(double height, double beta, double lambda, const ObserverGeometry& g)
{
    Scene s;
    const ShadowStatus status = MakeScene(beta, lambda, g, s);
    if (status != ShadowStatus::Ok)
        return {status, 0.0};
    return TransitTime(s, height);
}

} // namespace Rechn
