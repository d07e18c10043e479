// Where a telescope must point (PointingAt) against a computation of its own:
// the Moon's J2000 direction and distance from NASA SVS 2020 (DE421), the
// observer from ERFA (WGS84 eraGd2gc and the IAU 2006/2000A celestial-to-
// terrestrial matrix eraC2t06a at the row's UT with the measured Delta T of
// 2020), the topocentric vector turned to the true equator and equinox of
// date by ERFA's eraPnm06a. The offsets: the point on the tangent plane
// built as a vector (centre + xi east + eta north), not by eraTpsts' formula.
// A formation: the point placed on a sphere of 1737.4 km in the lunar body
// frame built from SVS's sub-Earth point and axis angle (J2000), seen from
// the same observer, its standard coordinates about the true centre.
// Tried: the east offset with its sign turned fails the formation by arcminutes.
// Tried: without the nutation in right ascension the centre fails (max
// 27.5", RMS 19.1"); the small-angle sum for the offsets fails (2.1").
#include "engine/Constants.h"
#include "engine/ObservationContext.h"
#include "engine/SkyPointing.h"
#include "tests/engine/SvsMoonTable.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace {

using V3 = std::array<double, 3>;
using SvsMoonTable::Radian;
constexpr double DeltaT2020 = 69.2; // seconds, measured

V3 Scale(double k, const V3& a) { return {k * a[0], k * a[1], k * a[2]}; }
V3 Plus(const V3& a, const V3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
double Dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 Norm(const V3& a) { return Scale(1.0 / std::sqrt(Dot(a, a)), a); }

V3 Direction(double raHours, double decDegrees)
{
    const double a = raHours * 15 * Radian, d = decDegrees * Radian;
    return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

// Separation of two directions, seconds of arc.
double Arcsec(const V3& a, const V3& b)
{
    const V3 c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return std::atan2(std::sqrt(Dot(c, c)), Dot(a, b)) / Radian * 3600;
}

struct TrueCentre {
    V3 Direction{}; // true equator and equinox of date
    bool Up = false;
};

TrueCentre Truth(const SvsMoonTable::Row& r, double latitude, double longitude)
{
    const double jd = 2400000.5 + Rechn::ModifiedJulianDate(r.day, r.month, r.year, r.hour);
    double xyz[3];
    eraGd2gc(1, longitude * Radian, latitude * Radian, 0.0, xyz);
    double rc2t[3][3];
    eraC2t06a(jd, DeltaT2020 / 86400, jd, 0.0, 0.0, 0.0, rc2t);
    const V3 u = Direction(r.ra, r.dec);
    V3 topo{};
    for (std::size_t i = 0; i < 3; ++i)
        topo[i] = r.dist * u[i] - (rc2t[0][i] * xyz[0] + rc2t[1][i] * xyz[1] + rc2t[2][i] * xyz[2]) / 1000.0;
    double rnpb[3][3];
    eraPnm06a(jd, DeltaT2020 / 86400, rnpb);
    TrueCentre t;
    for (std::size_t i = 0; i < 3; ++i)
        t.Direction[i] = rnpb[i][0] * topo[0] + rnpb[i][1] * topo[1] + rnpb[i][2] * topo[2];
    t.Direction = Norm(t.Direction);
    // Up: the observer's zenith (of date, from the terrestrial frame).
    V3 zenith{};
    for (std::size_t i = 0; i < 3; ++i)
        zenith[i] = rc2t[0][i] * xyz[0] + rc2t[1][i] * xyz[1] + rc2t[2][i] * xyz[2];
    t.Up = Dot(Norm(topo), Norm(zenith)) > 0.05;
    return t;
}

// Standard coordinates (east, north), seconds of arc, of p about c.
std::array<double, 2> Standard(const V3& p, const V3& c)
{
    const V3 east = Norm({-c[1], c[0], 0.0});
    const V3 north{east[1] * c[2] - east[2] * c[1], east[2] * c[0] - east[0] * c[2], east[0] * c[1] - east[1] * c[0]};
    return {Dot(p, east) / Dot(p, c) * 206264.80624709636, Dot(p, north) / Dot(p, c) * 206264.80624709636};
}

// The formation's topocentric direction of date and whether it faces the
// observer, from SVS's body frame and ERFA's observer.
struct TruePoint {
    V3 Centre{}, Point{};
    double Facing = 0; // sine of the sight line's height above the surface
    bool Up = false;
};

TruePoint TrueFormation(const SvsMoonTable::Row& r, double latitude, double longitude, double selLat, double selLon)
{
    const double jd = 2400000.5 + Rechn::ModifiedJulianDate(r.day, r.month, r.year, r.hour);
    const V3 u = Direction(r.ra, r.dec);
    double elon = r.elon, elat = r.elat;
    SvsMoonTable::PrincipalAxisToMeanEarth(elon, elat);
    const V3 skyEast = Norm({-u[1], u[0], 0.0});
    const V3 skyNorth{u[1] * skyEast[2] - u[2] * skyEast[1], u[2] * skyEast[0] - u[0] * skyEast[2],
                      u[0] * skyEast[1] - u[1] * skyEast[0]};
    const double P = r.axis * Radian, b = elat * Radian, l = elon * Radian;
    const V3 toEarth = Scale(-1.0, u);
    // The lunar pole, then the prime meridian from the sub-Earth point.
    const V3 pole = Plus(Scale(std::sin(b), toEarth),
                         Scale(std::cos(b), Plus(Scale(std::cos(P), skyNorth), Scale(std::sin(P), skyEast))));
    const V3 w = Norm(Plus(toEarth, Scale(-Dot(toEarth, pole), pole)));
    const V3 pw{pole[1] * w[2] - pole[2] * w[1], pole[2] * w[0] - pole[0] * w[2], pole[0] * w[1] - pole[1] * w[0]};
    const V3 X = Plus(Scale(std::cos(l), w), Scale(-std::sin(l), pw));
    const V3 Y = Plus(Scale(std::sin(l), w), Scale(std::cos(l), pw));
    const double fl = selLat * Radian, fo = selLon * Radian;
    const V3 radial = Plus(Scale(std::cos(fl) * std::cos(fo), X), Plus(Scale(std::cos(fl) * std::sin(fo), Y), Scale(std::sin(fl), pole)));

    double xyz[3];
    eraGd2gc(1, longitude * Radian, latitude * Radian, 0.0, xyz);
    double rc2t[3][3];
    eraC2t06a(jd, DeltaT2020 / 86400, jd, 0.0, 0.0, 0.0, rc2t);
    V3 observer{};
    for (std::size_t i = 0; i < 3; ++i)
        observer[i] = (rc2t[0][i] * xyz[0] + rc2t[1][i] * xyz[1] + rc2t[2][i] * xyz[2]) / 1000.0;
    const V3 centre = Plus(Scale(r.dist, u), Scale(-1.0, observer));
    const V3 point = Plus(centre, Scale(1737.4, radial));
    double rnpb[3][3];
    eraPnm06a(jd, DeltaT2020 / 86400, rnpb);
    TruePoint t;
    for (std::size_t i = 0; i < 3; ++i) {
        t.Centre[i] = rnpb[i][0] * centre[0] + rnpb[i][1] * centre[1] + rnpb[i][2] * centre[2];
        t.Point[i] = rnpb[i][0] * point[0] + rnpb[i][1] * point[1] + rnpb[i][2] * point[2];
    }
    t.Centre = Norm(t.Centre);
    t.Point = Norm(t.Point);
    // Facing the observer: the surface normal points back along the sight
    // line.
    t.Facing = -Dot(radial, Norm(point));
    t.Up = Dot(Norm(centre), Norm(observer)) > 0.05;
    return t;
}

struct Stat {
    double Max = 0, Sum2 = 0;
    int N = 0;
    void Add(double v)
    {
        Max = std::max(Max, std::fabs(v));
        Sum2 += v * v;
        ++N;
    }
    double Rms() const { return std::sqrt(Sum2 / N); }
};

} // namespace

TEST(SkyPointing, CentreAgainstNasaSvsAndErfaObserverOfDate)
{
    const std::vector<SvsMoonTable::Row> rows = SvsMoonTable::ReadTable();
    ASSERT_FALSE(rows.empty());
    const struct {
        double Latitude, Longitude;
    } places[] = {{50.7741, 6.0833}, {-35.28, 149.13}, {0.0, 30.0}};
    Stat centre;
    Stat belowFlag;
    for (std::size_t i = 0; i < rows.size(); i += 5) {
        const SvsMoonTable::Row& r = rows[i];
        for (const auto& place : places) {
            const TrueCentre truth = Truth(r, place.Latitude, place.Longitude);
            const double mjd = Rechn::ModifiedJulianDate(r.day, r.month, r.year, r.hour);
            const Rechn::SkyPointing p = Rechn::PointingAt(place.Latitude, place.Longitude, mjd);
            if (!truth.Up) {
                continue;
            }
            EXPECT_EQ(p.Status, Rechn::PointingStatus::Ok);
            centre.Add(Arcsec(Direction(p.RightAscensionHours, p.DeclinationDegrees), truth.Direction));
            EXPECT_DOUBLE_EQ(p.RightAscensionHours, p.CentreRightAscensionHours);
        }
    }
    ASSERT_GT(centre.N, 1000);
    std::printf("centre: max %.2f\" RMS %.2f\" (%d instants)\n", centre.Max, centre.Rms(), centre.N);
    EXPECT_LT(centre.Max, 15.0);
    EXPECT_LT(centre.Rms(), 7.0);
}

TEST(SkyPointing, OffsetsAreExactOnTheTangentPlane)
{
    // Offsets up to the limb and beyond, at the equator of date and near
    // the largest lunar declinations.
    const double offsets[][2] = {{0, 0}, {960, 0}, {0, -960}, {-700, 650}, {1000, 1000}};
    Stat error;
    for (const double mjd : {58849.5, 58862.25, 58870.9, 59000.1}) {
        for (const auto& o : offsets) {
            const Rechn::SkyPointing p = Rechn::PointingAt(50.0, 10.0, mjd, o[0], o[1]);
            const V3 c = Direction(p.CentreRightAscensionHours, p.CentreDeclinationDegrees);
            const V3 east = Norm({-c[1], c[0], 0.0});
            const V3 north{-c[2] * c[0] / std::hypot(c[0], c[1]), -c[2] * c[1] / std::hypot(c[0], c[1]),
                           std::hypot(c[0], c[1])};
            const V3 want = Norm(Plus(c, Plus(Scale(o[0] / 206264.80624709636, east), Scale(o[1] / 206264.80624709636, north))));
            error.Add(Arcsec(Direction(p.RightAscensionHours, p.DeclinationDegrees), want));
            // The offset must really be there (a dropped offset would pass
            // the centre test).
            EXPECT_NEAR(Arcsec(Direction(p.RightAscensionHours, p.DeclinationDegrees), c), std::hypot(o[0], o[1]), 0.05);
        }
    }
    std::printf("offsets: max %.4f\"\n", error.Max);
    EXPECT_LT(error.Max, 0.01);
}

TEST(SkyPointing, FormationRelativeToTheCentreAgainstTheBodyFrameOfNasaSvs)
{
    const std::vector<SvsMoonTable::Row> rows = SvsMoonTable::ReadTable();
    ASSERT_FALSE(rows.empty());
    // Kopernikus, Tycho, Mare Crisium's Picard, and points near the limb.
    const struct {
        double Lat, Lon;
    } points[] = {{9.62, -20.08}, {-43.31, -11.36}, {14.57, 54.72}, {0.0, 85.0}, {-75.0, 10.0}, {60.0, -70.0}};
    const struct {
        double Latitude, Longitude;
    } places[] = {{50.7741, 6.0833}, {-35.28, 149.13}};
    Stat offset, hidden;
    for (std::size_t i = 0; i < rows.size(); i += 11) {
        const SvsMoonTable::Row& r = rows[i];
        for (const auto& place : places) {
            const double mjd = Rechn::ModifiedJulianDate(r.day, r.month, r.year, r.hour);
            for (const auto& pt : points) {
                const TruePoint truth = TrueFormation(r, place.Latitude, place.Longitude, pt.Lat, pt.Lon);
                if (!truth.Up)
                    continue;
                const Rechn::SkyPointing p = Rechn::PointingAtFormation(place.Latitude, place.Longitude, mjd, pt.Lat, pt.Lon);
                if (std::fabs(truth.Facing) < std::sin(2 * Radian))
                    continue;
                if (truth.Facing < 0) {
                    hidden.Add(p.Status == Rechn::PointingStatus::BehindLimb ? 0 : 1);
                    continue;
                }
                EXPECT_EQ(p.Status, Rechn::PointingStatus::Ok);
                const V3 c = Direction(p.CentreRightAscensionHours, p.CentreDeclinationDegrees);
                const auto got = Standard(Direction(p.RightAscensionHours, p.DeclinationDegrees), c);
                const auto want = Standard(truth.Point, truth.Centre);
                offset.Add(std::hypot(got[0] - want[0], got[1] - want[1]));
            }
        }
    }
    ASSERT_GT(offset.N, 1000);
    std::printf("formation relative to the centre: max %.2f\" RMS %.2f\" (%d)\n", offset.Max, offset.Rms(), offset.N);
    EXPECT_LT(offset.Max, 5.0);
    // Points well behind the limb are told so (a margin of 2 degrees).
    EXPECT_GT(hidden.N, 10);
    EXPECT_EQ(hidden.Max, 0.0);
}
