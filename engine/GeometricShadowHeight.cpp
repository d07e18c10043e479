#include "engine/GeometricShadowHeight.h"

#include "engine/Constants.h"
#include "engine/RuntimeError.h"
#include "engine/ShadowCosineRule.h"
#include "engine/Trig.h"

#include <cmath>

namespace Rechn {

namespace {

constexpr double LunarRadiusKm = LunarRadiusMetres / 1000.0;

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

[[noreturn]] void Fail(const char* message) { throw RuntimeError(message); }

Scene MakeScene(double beta, double lambda, const ShadowGeometry& g)
{
    Scene s;
    s.up = Direction(lambda, beta);
    s.sun = Direction(g.SubsolarLongitude, g.SunSelenographicLatitude);
    s.earth = Direction(g.LibrationLongitude, g.LibrationLatitude);
    s.sinAltitude = Dot(s.up, s.sun);
    if (s.sinAltitude <= 0)
        Fail("Die Formation liegt im Dunkeln.");
    if (Dot(s.up, s.earth) <= 0)
        Fail("Die Formation liegt hinter dem Mondrand.");

    // The sky seen from the Earth: the lunar axis projected onto it, the
    // west of the disc beside it, then celestial west by the axis position
    // angle (measured from celestial north through east).
    const Vector pole{0, 0, 1};
    const Vector axis = pole - Dot(pole, s.earth) * s.earth;
    const Vector north = (1.0 / Length(axis)) * axis;
    const Vector west = Cross(north, s.earth);
    const double P = g.AxisPositionAngle * Deg;
    const Vector celestialWest = Cos(P) * west - Sin(P) * north;

    const double eastWestPerKm = std::fabs(Dot(s.sun, celestialWest)) * ArcsecondsPerRadian / g.DistanceKm;
    const double secondsPerKm = eastWestPerKm / g.DriftRate;
    if (!(secondsPerKm > 0) || !std::isfinite(secondsPerKm))
        Fail("Der Schatten verläuft auf dem Himmel nord-südlich; seine Durchgangszeit ergibt keine Höhe.");
    s.kmPerSecond = 1.0 / secondsPerKm;
    return s;
}

// The end of the shadow of a peak at radius R + h whose shadow runs s km.
Vector ShadowEnd(const Scene& s, double heightKm, double lengthKm)
{
    return (LunarRadiusKm + heightKm) * s.up - lengthKm * s.sun;
}

void CheckVisible(const Scene& s, const Vector& end)
{
    if (Dot(end, s.earth) <= 0)
        Fail("Der Schatten fiele hinter den Mondrand.");
}

// Length of the shadow along the Sun's ray, km; none when the grazing ray
// misses the sphere (the shadow would run into the night side).
std::optional<double> ShadowLength(const Scene& s, double heightKm)
{
    const ShadowRayResult length = ShadowRayLength(heightKm, s.sinAltitude);
    if (length.Status != ShadowRayStatus::Ok)
        return std::nullopt;
    return length.Kilometres;
}

double TransitTime(const Scene& s, double heightMetres)
{
    const std::optional<double> length = ShadowLength(s, heightMetres / 1000.0);
    if (!length)
        Fail("Der Schatten fiele auf die Nachtseite des Mondes.");
    CheckVisible(s, ShadowEnd(s, heightMetres / 1000.0, *length));
    return *length / s.kmPerSecond;
}

} // namespace

GeometricShadowHeightResult GeometricShadowHeight(double t, double beta, double lambda, const ShadowGeometry& g,
                                                  std::optional<double> catalogueHeight)
{
    if (!(t >= 0))
        Fail("Keine Höhe ergibt die gemessene Durchgangszeit.");
    const Scene s = MakeScene(beta, lambda, g);
    const double sinA = s.sinAltitude;
    const double length = t * s.kmPerSecond; // along the Sun's ray, km

    // The cosine rule in the triangle (centre, peak, end of the shadow); a
    // shadow longer than R tan A no peak can cast: its grazing ray runs past
    // the sphere.
    const ShadowRayResult height = ShadowRayHeight(length, sinA);
    if (height.Status != ShadowRayStatus::Ok)
        Fail("Keine Höhe ergibt die gemessene Durchgangszeit: der Schatten fiele auf die Nachtseite des Mondes.");
    const double heightKm = height.Kilometres;
    const Vector end = ShadowEnd(s, heightKm, length);
    CheckVisible(s, end);

    GeometricShadowHeightResult result;
    result.Height = heightKm * 1000.0;
    result.SunAltitude = std::asin(sinA) / Deg;
    result.ShadowLengthKm = LunarRadiusKm * std::atan2(Length(Cross(s.up, end)), Dot(s.up, end));
    if (catalogueHeight && *catalogueHeight >= 0) {
        try {
            result.ExpectedTransitTime = TransitTime(s, *catalogueHeight);
        } catch (const RuntimeError&) {
            // that height's shadow does not end on the visible ground: no time to expect
        }
    }
    return result;
}

double ShadowTransitTime(double height, double beta, double lambda, const ShadowGeometry& g)
{
    return TransitTime(MakeScene(beta, lambda, g), height);
}

} // namespace Rechn
