// Heights from simulated shadow timings: does a height come back?
//
// A forward model of the observation, written here on its own: a formation
// of the catalogue's height on a spherical Moon of radius 1738 km, lit by the
// Sun from the instant's subsolar point; its shadow runs from the peak along
// the Sun's rays to where the ray grazing the peak meets the sphere. Both
// ends are turned into the sky seen from the Earth (rotation by the
// librations, then by the axis position angle); the east-west extent on the
// sky divided by the Moon's drift across an undriven telescope (the sidereal
// rate minus the Moon's own rate in right ascension, from a central
// difference over ten minutes, times cos declination) is the transit time an
// observer would time. That time goes into the classic chain (ShadowHeight)
// and into GeometricShadowHeight; each should give back the height.
//
// Observations: pseudo-random instants 2000-2030 at five places in Germany,
// Austria and Switzerland, the delivered catalogue's formations with a height
// (assets/objects.dat, kind 1); kept when the Moon stands at least 15 degrees
// high, the Sun 1 to 15 degrees above the formation and the time lies
// between 0.3 and 5 s. 400 observations on each side of the centre of the
// disc: terminator west of it (waxing gibbous, waning crescent) and east of
// it (waxing crescent, waning gibbous).
#include "engine/Constants.h"
#include "engine/Ephemerides.h"
#include "engine/GeometricShadowHeight.h"
#include "engine/MoonPosition.h"
#include "engine/ObservationContext.h"
#include "engine/RuntimeError.h"
#include "engine/ShadowHeight.h"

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
constexpr double EarthRadiusForDistanceKm = 6378.169;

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

Vec Selenographic(double longitudeDeg, double latitudeDeg)
{
    const double lon = longitudeDeg * ToRad, lat = latitudeDeg * ToRad;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Rotation about z by angle a (radians), then about y by angle b:
// the sub-Earth point goes to +x, the lunar north to +z.
Vec ToEarthFacing(const Vec& v, double libLongitude, double libLatitude)
{
    const double a = -libLongitude * ToRad, b = libLatitude * ToRad;
    const Vec r1{std::cos(a) * v[0] - std::sin(a) * v[1], std::sin(a) * v[0] + std::cos(a) * v[1], v[2]};
    return {std::cos(b) * r1[0] + std::sin(b) * r1[2], r1[1], -std::sin(b) * r1[0] + std::cos(b) * r1[2]};
}

// Celestial west component of a point on the sky: y points to the observer's
// right (celestial west when the lunar axis points north), z along the lunar
// axis, which stands at the position angle P from celestial north to east.
double WestOnSky(const Vec& v, const ShadowGeometry& g)
{
    const Vec e = ToEarthFacing(v, g.LibrationLongitude, g.LibrationLatitude);
    const double P = g.AxisPositionAngle * ToRad;
    return e[1] * std::cos(P) - e[2] * std::sin(P);
}

// The drift, seconds of arc per second of time, from the right ascension ten
// minutes apart.
double Drift(double T)
{
    const double step = 300.0 / (86400.0 * 36525.0);
    const MoonPositionResult before = MoonPosition(T - step), after = MoonPosition(T + step), now = MoonPosition(T);
    double change = after.RightAscension - before.RightAscension;
    if (change < -180)
        change += 360;
    const double ownRate = change * 3600.0 / 600.0;
    const double sidereal = 15.0 * 1.00273790935;
    return (sidereal - ownRate) * std::cos(now.Declination * ToRad);
}

struct Observation {
    double time = 0;        // seconds
    double sunAltitude = 0; // degrees
};

// The simulated timing, or none when the shadow does not end on the visible
// ground.
std::optional<Observation> Simulate(const Formation& f, const ShadowGeometry& g, double drift, double distanceKm)
{
    const Vec up = Selenographic(f.longitude, f.latitude);
    const Vec sun = Selenographic(g.SubsolarLongitude, g.SunSelenographicLatitude);
    const Vec earth = Selenographic(g.LibrationLongitude, g.LibrationLatitude);
    const double sinAltitude = Dot(up, sun);
    const double r = MoonRadiusKm + f.height / 1000.0;
    const Vec peak{r * up[0], r * up[1], r * up[2]};
    // The ray peak - s sun meets |x| = R where s^2 - 2 s (peak.sun) + r^2 - R^2 = 0.
    const double half = Dot(peak, sun);
    const double discriminant = half * half - (r * r - MoonRadiusKm * MoonRadiusKm);
    if (sinAltitude <= 0 || discriminant < 0 || Dot(up, earth) <= 0)
        return std::nullopt;
    const double s = half - std::sqrt(discriminant);
    const Vec end{peak[0] - s * sun[0], peak[1] - s * sun[1], peak[2] - s * sun[2]};
    if (Dot(end, earth) <= 0)
        return std::nullopt;
    const double extentKm = std::abs(WestOnSky(end, g) - WestOnSky(peak, g));
    const double extentArcsec = extentKm / distanceKm * (180.0 / Pi) * 3600.0;
    return Observation{extentArcsec / drift, std::asin(sinAltitude) / ToRad};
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

struct Errors {
    std::vector<double> classic, geometric; // relative errors, per cent
    int classicFailures = 0;                // no height at all
};

constexpr std::size_t PerHalf = 400;

// West [0] and east [1] of the centre of the disc.
std::array<Errors, 2> RunObservations()
{
    const std::vector<Formation> formations = CatalogueFormations();
    std::array<Errors, 2> halves;
    Draw draw;
    for (int attempt = 0; attempt < 2000000; ++attempt) {
        if (halves[0].classic.size() >= PerHalf && halves[1].classic.size() >= PerHalf)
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
        const double T = JulianCenturies(c);
        const MoonPositionResult moon = MoonPosition(T);
        const double distanceKm = std::sqrt(moon.Distance * moon.Distance
                                            - 2 * moon.Distance * std::sin(g.Altitude * ToRad) + 1)
                                  * EarthRadiusForDistanceKm;
        const double drift = Drift(T);
        for (int k = 0; k < 8; ++k) {
            const Formation& f = formations[static_cast<std::size_t>(draw.Below(static_cast<int>(formations.size())))];
            const std::optional<Observation> o = Simulate(f, g, drift, distanceKm);
            if (!o || o->sunAltitude < 1 || o->sunAltitude > 15 || o->time < 0.3 || o->time > 5)
                continue;
            Errors& half = halves[g.TerminatorLongitude - g.LibrationLongitude < 0 ? 0 : 1];
            if (half.classic.size() >= PerHalf)
                continue;
            try {
                half.classic.push_back(100 * std::abs(ShadowHeight(o->time, f.latitude, f.longitude, g).Height - f.height)
                                       / f.height);
            } catch (const RuntimeError&) {
                half.classic.push_back(std::numeric_limits<double>::infinity());
                ++half.classicFailures;
            }
            const double geometric = GeometricShadowHeight(o->time, f.latitude, f.longitude, g).Height;
            half.geometric.push_back(100 * std::abs(geometric - f.height) / f.height);
        }
    }
    return halves;
}

const std::array<Errors, 2>& Observations()
{
    static const std::array<Errors, 2> halves = RunObservations();
    return halves;
}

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

TEST(HeightPhysics, GeometricHeightWithinTwoPerCentMedianFivePerCentAtNinety)
{
    for (int i = 0; i < 2; ++i) {
        const Errors& e = Observations()[static_cast<std::size_t>(i)];
        const double median = Percentile(e.geometric, 0.5), p90 = Percentile(e.geometric, 0.9);
        std::printf("geometric %s: median %.2g %%, 90th percentile %.2g %%, largest %.2g %%\n", HalfName[i], median,
                    p90, Percentile(e.geometric, 1.0));
        EXPECT_LE(median, 2.0) << HalfName[i];
        EXPECT_LE(p90, 5.0) << HalfName[i];
    }
}
