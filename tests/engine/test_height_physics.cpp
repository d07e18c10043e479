// Heights from simulated shadow timings: does a height come back?
//
// A forward model of the observation, written here on its own, in the
// observer's topocentric view: a formation of the catalogue's height on a
// spherical Moon of radius 1738 km. The Moon's and the Sun's geocentric
// vectors come from ERFA (eraMoon98, eraEpv00, at TT with the measured
// Delta T), the observer from ERFA too (WGS84 at sea level, the IAU
// 2006/2000A Earth rotation); the Moon's body axes from the physical
// ephemerides' geocentric sub-Earth point and axis angle (checked against
// NASA SVS). The Sun lights the formation from its true direction (the
// Moon-Sun vector); the shadow runs from the peak along the Sun's rays to
// where the ray grazing the peak meets the sphere. The peak and the
// shadow's end cross the reticle of an undriven telescope (an hour circle
// fixed to the ground) one after the other: the time between is their
// difference in topocentric right ascension over the Moon's rate of
// topocentric hour angle (ERFA's sky 30 s before and after). That time goes
// into the classic chain (ShadowHeight) and into GeometricShadowHeight with
// the observer's geometry; each should give back the height.
//
// Observations: pseudo-random instants 2000-2030 at five places in Germany,
// Austria and Switzerland, the delivered catalogue's formations with a height
// (assets/objects.dat, kind 1); kept when the Moon stands at least 15 degrees
// high, the Sun 1 to 15 degrees above the formation and the time lies
// between 0.3 and 5 s (up to 10 s for the bands of the Sun's altitude,
// 60 in each). 600 observations on each side of the centre of the
// disc: terminator west of it (waxing gibbous, waning crescent) and east of
// it (waxing crescent, waning gibbous).
#include "engine/Constants.h"
#include "engine/Ephemerides.h"
#include "engine/GeometricShadowHeight.h"
#include "engine/ObserverGeometry.h"
#include "engine/ObservationContext.h"
#include "engine/RuntimeError.h"
#include "engine/ShadowHeight.h"

#include <erfa.h>
#include <erfam.h>
#include "tests/common/MeasuredDeltaT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace Rechn;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double ToRad = Pi / 180.0;
constexpr double MoonRadiusKm = 1738.0;

struct Formation {
    std::string name;
    double latitude = 0, longitude = 0, height = 0; // degrees, degrees, metres
};

double CommaNumber(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return std::stod(text);
}

// The formations with a height panel and a whole-number height, read from
// the delivered catalogue (12 lines a record).
std::vector<Formation> CatalogueFormations()
{
    std::ifstream file(ASSETS_DIR "/objects.dat", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    std::vector<Formation> formations;
    for (std::size_t i = 0; i + 12 <= lines.size(); i += 12) {
        const std::string& height = lines[i + 7];
        if (lines[i + 11] != "1" || height.empty()
            || !std::all_of(height.begin(), height.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        formations.push_back({lines[i + 4], CommaNumber(lines[i + 5]), CommaNumber(lines[i + 6]), std::stod(height)});
    }
    return formations;
}

struct Place {
    const char* name;
    double latitude, longitude;
};
constexpr Place Places[] = {
    {"Aachen", 50.7741, 6.0833}, {"Hamburg", 53.55, 9.99},  {"München", 48.14, 11.58},
    {"Wien", 48.21, 16.37},      {"Zürich", 47.37, 8.54},
};

using Vec = std::array<double, 3>;

double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Sum(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Diff(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Times(double k, const Vec& a) { return {k * a[0], k * a[1], k * a[2]}; }
Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec Unit(const Vec& a) { return Times(1.0 / std::sqrt(Dot(a, a)), a); }

using TestTime::MeasuredDeltaT;

// A GCRS vector turned to the true equator and equinox of date.
Vec OfDate(const Vec& v, const double (&rnpb)[3][3])
{
    Vec r{};
    for (std::size_t i = 0; i < 3; ++i)
        r[i] = rnpb[i][0] * v[0] + rnpb[i][1] * v[1] + rnpb[i][2] * v[2];
    return r;
}

// The sky of one instant, true equator of date, km: the Moon's and the Sun's
// geocentric vectors (ERFA) and the observer's (WGS84, IAU 2006/2000A Earth
// rotation), and the local apparent sidereal time, degrees.
struct Sky {
    Vec moon, sun, observer;
    double sidereal = 0;
};

Sky SkyAt(double jd, const Place& place)
{
    const double tt = MeasuredDeltaT(jd) / 86400;
    double rnpb[3][3];
    eraPnm06a(jd, tt, rnpb);
    Sky s;
    double pv[2][3];
    eraMoon98(jd, tt, pv);
    s.moon = OfDate(Times(ERFA_DAU / 1000, {pv[0][0], pv[0][1], pv[0][2]}), rnpb);
    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(jd, tt, heliocentric, barycentric);
    s.sun = OfDate(Times(-ERFA_DAU / 1000, {heliocentric[0][0], heliocentric[0][1], heliocentric[0][2]}), rnpb);
    double itrs[3], rc2t[3][3];
    eraGd2gc(1, place.longitude * ToRad, place.latitude * ToRad, 0.0, itrs);
    eraC2t06a(jd, tt, jd, 0.0, 0.0, 0.0, rc2t);
    Vec gcrs{};
    for (std::size_t i = 0; i < 3; ++i)
        gcrs[i] = (rc2t[0][i] * itrs[0] + rc2t[1][i] * itrs[1] + rc2t[2][i] * itrs[2]) / 1000.0;
    s.observer = OfDate(gcrs, rnpb);
    s.sidereal = eraGst06a(jd, 0.0, jd, tt) / ToRad + place.longitude;
    return s;
}

// Right ascension, degrees, of a vector of date.
double RightAscension(const Vec& v) { return std::atan2(v[1], v[0]) / ToRad; }

// The Moon's body: pole N, prime meridian X and Y = N x X, built from the
// geocentric sub-Earth point and axis angle of the physical ephemerides
// (checked against NASA SVS) and the Moon's direction seen from the centre.
struct Body {
    Vec X, Y, N;
    Vec At(double longitudeDeg, double latitudeDeg, double radius) const
    {
        const double l = longitudeDeg * ToRad, b = latitudeDeg * ToRad;
        return Times(radius, Sum(Sum(Times(std::cos(b) * std::cos(l), X), Times(std::cos(b) * std::sin(l), Y)),
                                 Times(std::sin(b), N)));
    }
};

Body BodyFrame(const Vec& moon, const ShadowGeometry& g)
{
    const Vec u = Unit(moon);
    const Vec east = Unit(Cross({0, 0, 1}, u));
    const Vec north = Cross(u, east);
    const double P = g.AxisPositionAngle * ToRad, b = g.LibrationLatitude * ToRad, l = g.LibrationLongitude * ToRad;
    const Vec toEarth = Times(-1, u);
    Body body;
    body.N = Sum(Times(std::sin(b), toEarth), Times(std::cos(b), Sum(Times(std::cos(P), north), Times(std::sin(P), east))));
    const Vec w = Unit(Diff(toEarth, Times(Dot(toEarth, body.N), body.N)));
    const Vec nw = Cross(body.N, w);
    body.X = Diff(Times(std::cos(l), w), Times(std::sin(l), nw));
    body.Y = Sum(Times(std::sin(l), w), Times(std::cos(l), nw));
    return body;
}

struct Observation {
    double time = 0;        // seconds
    double sunAltitude = 0; // degrees
};

// The simulated timing, or none when the shadow does not end on the visible
// ground: the peak and the shadow's end cross the reticle (an hour circle
// fixed to the ground) one after the other; the time between is their
// difference in topocentric hour angle over the Moon's rate of hour angle.
std::optional<Observation> Simulate(const Formation& f, const Sky& sky, const Body& body, double hourAngleRate)
{
    const Vec up = body.At(f.longitude, f.latitude, 1.0);
    const Vec sun = Unit(Diff(sky.sun, sky.moon));
    const Vec toObserver = Unit(Diff(sky.observer, sky.moon));
    const double sinAltitude = Dot(up, sun);
    const double r = MoonRadiusKm + f.height / 1000.0;
    const Vec peak = Times(r, up);
    // The ray peak - s sun meets |x| = R where s^2 - 2 s (peak.sun) + r^2 - R^2 = 0.
    const double half = Dot(peak, sun);
    const double discriminant = half * half - (r * r - MoonRadiusKm * MoonRadiusKm);
    if (sinAltitude <= 0 || discriminant < 0 || Dot(up, toObserver) <= 0)
        return std::nullopt;
    const double s = half - std::sqrt(discriminant);
    const Vec end = Diff(peak, Times(s, sun));
    if (Dot(end, toObserver) <= 0)
        return std::nullopt;
    const double raPeak = RightAscension(Diff(Sum(sky.moon, peak), sky.observer));
    const double raEnd = RightAscension(Diff(Sum(sky.moon, end), sky.observer));
    double dRa = raEnd - raPeak;
    if (dRa > 180)
        dRa -= 360;
    if (dRa < -180)
        dRa += 360;
    return Observation{std::fabs(dRa) * 3600 / hourAngleRate, std::asin(sinAltitude) / ToRad};
}

// The Moon's topocentric hour angle rate, seconds of arc (of hour angle) per
// second of time, from the sky 30 s before and after.
double HourAngleRate(double jd, const Place& place)
{
    const double step = 30.0 / 86400;
    const auto hourAngle = [&](double t) {
        const Sky s = SkyAt(t, place);
        return s.sidereal - RightAscension(Diff(s.moon, s.observer));
    };
    double change = hourAngle(jd + step) - hourAngle(jd - step);
    change -= 360 * std::round(change / 360);
    return change * 3600 / 60;
}

// A small deterministic generator (64-bit LCG, Knuth's constants).
class Draw {
public:
    int Below(int n)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
    }

private:
    std::uint64_t state_ = 20040328;
};

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const std::size_t index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// The Sun's altitude bands over the formation in which the geometric height
// must hold, degrees.
constexpr double Bands[][2] = {{1, 3}, {3, 6}, {6, 10}, {10, 15}};
constexpr std::size_t BandCount = std::size(Bands);

struct Errors {
    std::vector<double> classic, geometric; // relative errors, per cent
    std::array<std::vector<double>, BandCount> geometricBySun;
    int classicFailures = 0;                // no height at all
    int geometricFailures = 0;
};

constexpr std::size_t PerHalf = 600;
// Per band of the Sun's altitude, with times up to 10 s (a Sun 1 to 3
// degrees high casts long shadows).
constexpr std::size_t PerBand = 60;

// West [0] and east [1] of the centre of the disc.
std::array<Errors, 2> RunObservations()
{
    const std::vector<Formation> formations = CatalogueFormations();
    std::array<Errors, 2> halves;
    Draw draw;
    for (int attempt = 0; attempt < 2000000; ++attempt) {
        const auto full = [](const Errors& e) {
            return e.classic.size() >= PerHalf
                   && std::all_of(e.geometricBySun.begin(), e.geometricBySun.end(),
                                  [](const std::vector<double>& v) { return v.size() >= PerBand; });
        };
        if (full(halves[0]) && full(halves[1]))
            break;
        const Place& place = Places[draw.Below(static_cast<int>(std::size(Places)))];
        ObservationContext c;
        c.PlaceName = place.name;
        c.Latitude = place.latitude;
        c.Longitude = place.longitude;
        c.Year = static_cast<std::uint16_t>(2000 + draw.Below(31));
        c.Month = static_cast<std::uint16_t>(1 + draw.Below(12));
        c.Day = static_cast<std::uint16_t>(1 + draw.Below(28));
        c.Hour = static_cast<std::uint16_t>(draw.Below(24));
        c.Minute = static_cast<std::uint16_t>(draw.Below(60));
        const ShadowGeometry g = ComputeShadowGeometry(c);
        if (g.Altitude < 15)
            continue;
        const double jd = JulianDate(c);
        const Sky sky = SkyAt(jd, place);
        const Body body = BodyFrame(sky.moon, g);
        const double rate = HourAngleRate(jd, place);
        const ObserverGeometry observer = ObserverGeometryAt(c);
        for (int k = 0; k < 8; ++k) {
            const Formation& f = formations[static_cast<std::size_t>(draw.Below(static_cast<int>(formations.size())))];
            const std::optional<Observation> o = Simulate(f, sky, body, rate);
            if (!o || o->sunAltitude < 1 || o->sunAltitude > 15 || o->time < 0.3 || o->time > 10)
                continue;
            Errors& half = halves[g.TerminatorLongitude - g.LibrationLongitude < 0 ? 0 : 1];
            const GeometricShadowHeightResult r = GeometricShadowHeight(o->time, f.latitude, f.longitude, observer);
            const double error = r.Status == ShadowStatus::Ok ? 100 * std::abs(r.Height - f.height) / f.height
                                                              : std::numeric_limits<double>::infinity();
            for (std::size_t band = 0; band < BandCount; ++band)
                if (o->sunAltitude >= Bands[band][0] && o->sunAltitude < Bands[band][1]
                    && half.geometricBySun[band].size() < PerBand)
                    half.geometricBySun[band].push_back(error);
            if (half.classic.size() >= PerHalf || o->time > 5)
                continue;
            try {
                half.classic.push_back(100 * std::abs(ShadowHeight(o->time, f.latitude, f.longitude, g).Height - f.height)
                                       / f.height);
            } catch (const RuntimeError&) {
                half.classic.push_back(std::numeric_limits<double>::infinity());
                ++half.classicFailures;
            }
            half.geometricFailures += r.Status != ShadowStatus::Ok;
            half.geometric.push_back(error);
        }
    }
    return halves;
}

const std::array<Errors, 2>& Observations()
{
    static const std::array<Errors, 2> halves = RunObservations();
    return halves;
}

constexpr double MedianLimit = 0.4;    // per cent
constexpr double NinetiethLimit = 1.0; // per cent

const char* const HalfName[2] = {"terminator west of the centre", "terminator east of the centre"};

} // namespace

TEST(HeightPhysics, EnoughObservationsOnBothSides)
{
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Observations()[static_cast<std::size_t>(i)].classic.size(), PerHalf) << HalfName[i];
}

TEST(HeightPhysics, ClassicHeightWithinFifteenPerCentMedian)
{
    for (int i = 0; i < 2; ++i) {
        const Errors& e = Observations()[static_cast<std::size_t>(i)];
        const double median = Percentile(e.classic, 0.5), p90 = Percentile(e.classic, 0.9);
        std::printf("classic   %s: median %.1f %%, 90th percentile %.1f %%, no height %d of %zu\n", HalfName[i],
                    median, p90, e.classicFailures, e.classic.size());
        EXPECT_LE(median, 15.0) << HalfName[i];
    }
}

// The geometric height within 0.4 % (median) and 1 % (90th percentile) of
// the simulated truth on both sides of the disc's centre and in every band
// of the Sun's altitude (measured: at most 0.18 % and 0.48 %). Tried: the
// report's subsolar point in place of the exact one gives a median of 1.3 %
// and a 90th percentile of 3.3 %; the geocentric drift 0.9 % and 1.2 %:
// both fail.
TEST(HeightPhysics, GeometricHeightWithinFourTenthsPerCentMedianOnePerCentAtNinety)
{
    for (int i = 0; i < 2; ++i) {
        const Errors& e = Observations()[static_cast<std::size_t>(i)];
        const double median = Percentile(e.geometric, 0.5), p90 = Percentile(e.geometric, 0.9);
        std::printf("geometric %s: median %.2f %%, 90th percentile %.2f %%, no height %d of %zu\n", HalfName[i],
                    median, p90, e.geometricFailures, e.geometric.size());
        EXPECT_LE(median, MedianLimit) << HalfName[i];
        EXPECT_LE(p90, NinetiethLimit) << HalfName[i];
        for (std::size_t band = 0; band < BandCount; ++band) {
            const std::vector<double>& v = e.geometricBySun[band];
            ASSERT_EQ(v.size(), PerBand) << HalfName[i] << " band " << band;
            const double m = Percentile(v, 0.5), p = Percentile(v, 0.9);
            std::printf("          Sun %2.0f-%2.0f deg: median %.2f %%, 90th percentile %.2f %% (%zu)\n", Bands[band][0],
                        Bands[band][1], m, p, v.size());
            EXPECT_LE(m, MedianLimit) << HalfName[i] << " band " << band;
            EXPECT_LE(p, NinetiethLimit) << HalfName[i] << " band " << band;
        }
    }
}
