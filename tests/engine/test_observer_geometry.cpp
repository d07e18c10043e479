// The observer's own view of the Moon (ObserverGeometryAt) against a
// computation of its own:
//   - the lunar body frame from NASA SVS 2020 (its sub-Earth point and axis
//     angle in the J2000 frame, the Moon's J2000 direction and distance);
//   - the observer from ERFA: WGS84 geodetic to geocentric (eraGd2gc) and
//     the IAU 2006/2000A celestial-to-terrestrial matrix (eraC2t06a) at the
//     row's UT with the measured Delta T of 2020 (69.2 s);
//   - the topocentric vector (Moon less observer) carried into the body
//     frame gives the sub-observer point, the lunar pole projected on the
//     sky seen along it the axis angle;
//   - the drift from ERFA's own Moon (eraMoon98) and Earth rotation: the
//     topocentric hour angle 30 s before and after.
// The distance carries the lunar series' own error (geocentric, up to 50 km
// against the table, 0.013 %); the parallax changes it by up to 6400 km.
// Tried: the geocentric drift in place of the topocentric one fails the
// drift limit by 10 times, the geocentric direction in place of the
// topocentric one fails the sub-observer point by 50 times.
// Rows every 7 hours of 2020 with the Moon above the horizon, at Aachen,
// Canberra and on the equator.
#include "engine/Constants.h"
#include "engine/ObservationContext.h"
#include "engine/ObserverGeometry.h"
#include "tests/common/TestAngles.h"
#include "tests/engine/SvsMoonTable.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

using TestAngles::Wrap180;
using namespace SvsMoonTable;

namespace {

using V3 = std::array<double, 3>;

V3 Sub(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 Scale(double k, const V3& a) { return {k * a[0], k * a[1], k * a[2]}; }
V3 Add(const V3& a, const V3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
double Dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 Cross(const V3& a, const V3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
V3 Unit(const V3& a) { return Scale(1.0 / std::sqrt(Dot(a, a)), a); }

constexpr double DeltaT = 69.2; // seconds, measured for 2020

// Sky north and east at the direction u (J2000).
void SkyAxes(const V3& u, V3& north, V3& east)
{
    east = Unit(Cross({0, 0, 1}, u));
    north = Cross(u, east);
}

// The observer's J2000 (GCRS) vector, km, at the UT Julian date jd.
V3 Observer(double latitude, double longitude, double jd)
{
    double xyz[3];
    eraGd2gc(1, longitude * Radian, latitude * Radian, 0.0, xyz);
    double rc2t[3][3];
    eraC2t06a(jd, DeltaT / 86400, jd, 0.0, 0.0, 0.0, rc2t);
    V3 g{};
    for (int i = 0; i < 3; ++i)
        g[static_cast<std::size_t>(i)] = (rc2t[0][i] * xyz[0] + rc2t[1][i] * xyz[1] + rc2t[2][i] * xyz[2]) / 1000.0;
    return g;
}

// The topocentric hour angle (degrees) of ERFA's Moon, true equator of date.
double HourAngle(double latitude, double longitude, double jd)
{
    double pv[2][3];
    eraMoon98(jd, DeltaT / 86400, pv);
    const V3 moon{pv[0][0] * ERFA_DAU / 1000, pv[0][1] * ERFA_DAU / 1000, pv[0][2] * ERFA_DAU / 1000};
    const V3 topo = Sub(moon, Observer(latitude, longitude, jd));
    double rnpb[3][3];
    eraPnm06a(jd, DeltaT / 86400, rnpb);
    V3 d{};
    for (int i = 0; i < 3; ++i)
        d[static_cast<std::size_t>(i)] = rnpb[i][0] * topo[0] + rnpb[i][1] * topo[1] + rnpb[i][2] * topo[2];
    const double ra = std::atan2(d[1], d[0]) / Radian;
    return eraGst06a(jd, 0.0, jd, DeltaT / 86400) / Radian + longitude - ra;
}

struct Truth {
    double latitude = 0, longitude = 0, axis = 0, distance = 0, drift = 0, ra = 0, dec = 0;
    bool up = false;
};

Truth TrueView(const Row& r, double latitude, double longitude)
{
    const double jd = 2400000.5 + Rechn::ModifiedJulianDate(r.day, r.month, r.year, r.hour);
    const double a = r.ra * 15 * Radian, d = r.dec * Radian;
    const V3 u{std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
    double elon = r.elon, elat = r.elat;
    PrincipalAxisToMeanEarth(elon, elat);
    // The body frame: pole N, prime meridian X, Y = N x X.
    V3 north, east;
    SkyAxes(u, north, east);
    const double P = r.axis * Radian, b = elat * Radian, l = elon * Radian;
    const V3 toEarth = Scale(-1.0, u);
    const V3 N = Add(Scale(std::sin(b), toEarth), Scale(std::cos(b), Add(Scale(std::cos(P), north), Scale(std::sin(P), east))));
    const V3 w = Unit(Sub(toEarth, Scale(Dot(toEarth, N), N)));
    const V3 NxW = Cross(N, w);
    const V3 X = Sub(Scale(std::cos(l), w), Scale(std::sin(l), NxW));
    const V3 Y = Add(Scale(std::sin(l), w), Scale(std::cos(l), NxW));

    const V3 observer = Observer(latitude, longitude, jd);
    const V3 topo = Sub(Scale(r.dist, u), observer);
    const V3 t = Unit(topo);
    Truth truth;
    const V3 back = Scale(-1.0, t);
    truth.latitude = std::asin(Dot(back, N)) / Radian;
    truth.longitude = std::atan2(Dot(back, Y), Dot(back, X)) / Radian;
    V3 tn, te;
    SkyAxes(t, tn, te);
    truth.axis = std::atan2(Dot(N, te), Dot(N, tn)) / Radian;
    truth.distance = std::sqrt(Dot(topo, topo));
    truth.ra = std::atan2(t[1], t[0]) / Radian / 15;
    truth.dec = std::asin(t[2]) / Radian;
    truth.up = Dot(t, Unit(observer)) > 0.05; // the Moon about 3 degrees up
    const double step = 30.0 / 86400;
    const double change = Wrap180(HourAngle(latitude, longitude, jd + step) - HourAngle(latitude, longitude, jd - step));
    truth.drift = change * 3600 / 60.0 * std::cos(truth.dec * Radian);
    return truth;
}

struct Stat {
    const char* name;
    double limit;
    double max = 0, sum2 = 0;
    int n = 0;
    void Add(double v)
    {
        max = std::max(max, std::fabs(v));
        sum2 += v * v;
        ++n;
    }
};

} // namespace

TEST(ObserverGeometry, AgainstBodyFrameOfNasaSvsAndErfaObserver)
{
    const std::vector<Row> rows = ReadTable();
    ASSERT_EQ(rows.size(), 8785u);
    const struct {
        const char* name;
        double latitude, longitude;
    } places[] = {{"Aachen", 50.7741, 6.0833}, {"Canberra", -35.28, 149.13}, {"equator", 0.0, 30.0}};
    Stat stats[] = {{"sub-observer latitude, degree", 0.02},
                    {"sub-observer longitude, degree", 0.02},
                    {"axis position angle, degree", 0.03},
                    {"distance, km", 60.0},
                    {"drift, per cent", 0.1}};
    Stat parallax{"sub-observer point from sub-Earth point, degree", 0};
    for (std::size_t i = 0; i < rows.size(); i += 7) {
        const Row& r = rows[i];
        for (const auto& place : places) {
            const Truth truth = TrueView(r, place.latitude, place.longitude);
            if (!truth.up)
                continue;
            const double mjd = Rechn::ModifiedJulianDate(r.day, r.month, r.year, r.hour);
            const Rechn::ObserverGeometry g = Rechn::ObserverGeometryAt(place.latitude, place.longitude, mjd);
            const double axisJ2000 = g.AxisPositionAngle + PoleOfDateAngle(mjd + 2400000.5 + DeltaT / 86400, truth.ra, truth.dec);
            stats[0].Add(g.SubObserverLatitude - truth.latitude);
            stats[1].Add(Wrap180(g.SubObserverLongitude - truth.longitude));
            stats[2].Add(Wrap180(axisJ2000 - truth.axis));
            stats[3].Add(g.DistanceKm - truth.distance);
            stats[4].Add(100 * (g.DriftRate - truth.drift) / truth.drift);
            double elon = r.elon, elat = r.elat;
            PrincipalAxisToMeanEarth(elon, elat);
            parallax.Add(std::hypot(Wrap180(truth.longitude - elon), truth.latitude - elat));
        }
    }
    ASSERT_GT(stats[0].n, 1000);
    for (const Stat& s : stats) {
        std::printf("%-36s max %.4f RMS %.4f (limit %.3f, %d instants)\n", s.name, s.max, std::sqrt(s.sum2 / s.n), s.limit, s.n);
        EXPECT_LE(s.max, s.limit) << s.name;
    }
    // The parallax is what the comparison is about: it must be far larger
    // than the limits, or the test could not tell the views apart.
    std::printf("%-36s max %.3f RMS %.3f\n", parallax.name, parallax.max, std::sqrt(parallax.sum2 / parallax.n));
    EXPECT_GT(parallax.max, 0.8);
}
