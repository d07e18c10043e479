// The observation planner against an independent minute-by-minute grid of
// the real sky, and its nights, ranking and expected times.
//
// The grid: every minute of 2020 at a northern and a southern place, the
// three conditions checked with their limits written out here (1 and 12
// degrees of Sun over the formation, the Moon 20 degrees up, the Sun 6
// degrees down), from sources apart from the engine:
//   - the Moon and the Sun: ERFA (eraMoon98, eraEpv00) at TT with the
//     measured Delta T, turned to the true equator of date (eraPnm06a),
//     every hour and interpolated to the minute;
//   - the observer: WGS84 (eraGd2gc) turned by ERFA's apparent sidereal
//     time (eraGst06a); the Moon's altitude topocentric, the Sun's
//     geocentric, both without refraction, as the planner defines them;
//   - the subsolar point: NASA SVS's hourly table of 2020 (JPL
//     ephemerides), interpolated to the minute.
// A grid window is a run of minutes where all three hold. Every grid window
// of 5 minutes or more must have a window of the planner over it and every
// planner window of 5 minutes or more a grid window under it; the edges of
// matched windows agree within 3 minutes (RMS 1 minute), the figures are
// printed. Tried: the Moon's limit read as 25 degrees, the exact subsolar
// point replaced by the report's (edges off by up to 20 minutes), the
// Delta T left out: each fails.
#include "app/ObservationPlanner.h"

#include "engine/Constants.h"
#include "engine/GeometricShadowHeight.h"
#include "engine/ObservationMinute.h"
#include "engine/ObserverGeometry.h"
#include "tests/common/TestContexts.h"
#include "tests/engine/SvsMoonTable.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

using namespace Planner;
using Rechn::ObservationContext;

namespace {

using V3 = std::array<double, 3>;
constexpr double R = SvsMoonTable::Radian;

double Dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

struct Hour {
    V3 moon, sun; // km, true equator of date
    double gst = 0; // degrees
    V3 subsolar;    // unit vector in the Moon's axes
};

// One place's sky, hourly through 2020 (UT hours from 1 January 0 h).
std::vector<Hour> HourlySky()
{
    const std::vector<SvsMoonTable::Row> rows = SvsMoonTable::ReadTable();
    std::vector<Hour> hours;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double jd = 2458849.5 + static_cast<double>(i) / 24; // 1 January 2020, 0 h UT
        const double tt = 69.2 / 86400;
        double rnpb[3][3], pv[2][3], h[2][3], b[2][3];
        eraPnm06a(jd, tt, rnpb);
        eraMoon98(jd, tt, pv);
        eraEpv00(jd, tt, h, b);
        const auto ofDate = [&](const double v[3], double k) {
            V3 r{};
            for (std::size_t j = 0; j < 3; ++j)
                r[j] = k * (rnpb[j][0] * v[0] + rnpb[j][1] * v[1] + rnpb[j][2] * v[2]);
            return r;
        };
        Hour hour;
        hour.moon = ofDate(pv[0], ERFA_DAU / 1000);
        hour.sun = ofDate(h[0], -ERFA_DAU / 1000);
        hour.gst = eraGst06a(jd, 0.0, jd, tt) / R;
        double slon = rows[i].slon, slat = rows[i].slat;
        SvsMoonTable::PrincipalAxisToMeanEarth(slon, slat);
        hour.subsolar = {std::cos(slat * R) * std::cos(slon * R), std::cos(slat * R) * std::sin(slon * R), std::sin(slat * R)};
        hours.push_back(hour);
    }
    return hours;
}

const std::vector<Hour>& Sky2020()
{
    static const std::vector<Hour> sky = HourlySky();
    return sky;
}

struct Conditions {
    double sunOver, moonAltitude, sunAltitude;
};

// The grid's conditions at minute m of 2020 (UT minutes from 1 January 0 h).
Conditions GridAt(long long m, double latitude, double longitude, const V3& formation)
{
    const std::vector<Hour>& sky = Sky2020();
    const std::size_t i = static_cast<std::size_t>(m / 60);
    const double f = static_cast<double>(m % 60) / 60;
    const Hour& a = sky[i];
    const Hour& b = sky[std::min(i + 1, sky.size() - 1)];
    const auto mix = [f](const V3& u, const V3& v) {
        return V3{u[0] + (v[0] - u[0]) * f, u[1] + (v[1] - u[1]) * f, u[2] + (v[2] - u[2]) * f};
    };
    const double lst = (a.gst + 360.98564736629 * f / 24) * R + longitude * R;
    double itrs[3];
    eraGd2gc(1, 0.0, latitude * R, 0.0, itrs);
    const double rho = std::hypot(itrs[0], itrs[1]) / 1000;
    const V3 observer{rho * std::cos(lst), rho * std::sin(lst), itrs[2] / 1000};
    const V3 zenith{std::cos(latitude * R) * std::cos(lst), std::cos(latitude * R) * std::sin(lst), std::sin(latitude * R)};
    const V3 moon = mix(a.moon, b.moon), sun = mix(a.sun, b.sun), s = mix(a.subsolar, b.subsolar);
    const V3 topo{moon[0] - observer[0], moon[1] - observer[1], moon[2] - observer[2]};
    Conditions c;
    c.moonAltitude = std::asin(Dot(topo, zenith) / std::sqrt(Dot(topo, topo))) / R;
    c.sunAltitude = std::asin(Dot(sun, zenith) / std::sqrt(Dot(sun, sun))) / R;
    c.sunOver = std::asin(Dot(s, formation) / std::sqrt(Dot(s, s))) / R;
    return c;
}

bool Measurable(const Conditions& c)
{
    return c.sunOver >= 1.0 && c.sunOver <= 12.0 && c.moonAltitude >= 20.0 && c.sunAltitude <= -6.0;
}

struct Span {
    long long first, last; // MEZ minute numbers, inclusive
};

const PlannedFormation Formations[] = {
    {"Albategnius", -11.2, 4.1, 4300.0},
    {"Copernicus", 9.62, -20.08, 3800.0},
    {"Tycho", -43.31, -11.36, 4700.0},
    {"Proclus", 16.1, 46.8, 2400.0},
};

ObservationContext Munich() { return TestContexts::Munich(1, 1, 2025, 18, 0); }

} // namespace

TEST(ObservationPlanner, AgreesWithAnIndependentMinuteGridThrough2020)
{
    ObservationContext january = TestContexts::Munich(1, 1, 2020, 0, 0);
    const long long yearStart = Rechn::MinuteOfContext(january) + 60; // 1 January 2020, 0 h UT = 1:00 MEZ
    const long long minutes = 366LL * 1440;
    const struct {
        const char* name;
        double latitude, longitude;
    } places[] = {{"Munich 48 N", 48.14, 11.58}, {"Canberra 35 S", -35.28, 149.13}};
    for (const auto& p : places) {
        ObservationContext place = january;
        place.Latitude = p.latitude, place.Longitude = p.longitude;
        double maxEdge = 0, sum2 = 0;
        int edges = 0, missed = 0, invented = 0, gridCount = 0, shortest = 100000;
        for (const PlannedFormation& f : Formations) {
            SCOPED_TRACE(std::string(p.name) + " " + f.Name);
            const V3 v{std::cos(f.Latitude * R) * std::cos(f.Longitude * R),
                       std::cos(f.Latitude * R) * std::sin(f.Longitude * R), std::sin(f.Latitude * R)};
            std::vector<Span> grid;
            bool inside = false;
            for (long long m = 0; m < minutes; ++m) {
                const bool ok = Measurable(GridAt(m, p.latitude, p.longitude, v));
                if (ok && !inside)
                    grid.push_back({yearStart + m, yearStart + m});
                if (ok)
                    grid.back().last = yearStart + m;
                inside = ok;
            }
            // Windows touching the ends of the year say nothing about edges.
            std::erase_if(grid, [&](const Span& s) { return s.first <= yearStart + 720 || s.last >= yearStart + minutes - 1; });
            gridCount += static_cast<int>(grid.size());
            const std::vector<ObservingWindow> planned = PlanFormation(place, f, yearStart + 720, 365);
            const auto overlaps = [](const Span& s, const ObservingWindow& w) {
                return w.From <= s.last + 1 && w.To >= s.first - 1;
            };
            for (const Span& s : grid) {
                const auto match = std::find_if(planned.begin(), planned.end(), [&](const ObservingWindow& w) { return overlaps(s, w); });
                if (match == planned.end()) {
                    if (s.last - s.first + 1 >= 5) {
                        ++missed;
                        ADD_FAILURE() << "missed " << s.first << " - " << s.last;
                    }
                    continue;
                }
                shortest = std::min(shortest, static_cast<int>(s.last - s.first + 1));
                for (const double d : {static_cast<double>(match->From - s.first), static_cast<double>(match->To - s.last)}) {
                    maxEdge = std::max(maxEdge, std::fabs(d));
                    sum2 += d * d;
                    ++edges;
                }
            }
            for (const ObservingWindow& w : planned) {
                if (w.From <= yearStart + 720 || w.To >= yearStart + minutes - 1 || w.To - w.From + 1 < 5)
                    continue;
                if (std::none_of(grid.begin(), grid.end(), [&](const Span& s) { return overlaps(s, w); })) {
                    ++invented;
                    ADD_FAILURE() << "invented " << w.From << " - " << w.To;
                }
            }
        }
        const double rms = std::sqrt(sum2 / std::max(edges, 1));
        std::printf("%-14s grid windows %d (shortest matched %d min), edges %d: max %.0f min, RMS %.2f min; missed %d, "
                    "invented %d\n",
                    p.name, gridCount, shortest, edges, maxEdge, rms, missed, invented);
        EXPECT_GT(gridCount, 40);
        EXPECT_LE(maxEdge, 3.0);
        EXPECT_LE(rms, 1.0);
    }
}

// At Canberra 12:00 MEZ is 22:00 local time: a window across it runs on
// unbroken and belongs to the night in which it starts.
TEST(ObservationPlanner, WindowAcrossNoonMezAtCanberra)
{
    const ObservationContext place = TestContexts::At("Canberra", -35.28, 149.13, 1, 1, 2024, 13, 0);
    int across = 0;
    for (const PlannedFormation& f : Formations) {
        const std::vector<ObservingWindow> windows = PlanFormation(place, f, Rechn::MinuteOfContext(place), 365);
        for (const ObservingWindow& w : windows) {
            const long long noon = NightStart(w.From) + Rechn::MinutesPerDay;
            if (w.To <= noon)
                continue;
            ++across;
            EXPECT_LT(w.From, noon);
            // Nothing of it starts again at noon.
            EXPECT_FALSE(std::any_of(windows.begin(), windows.end(), [&](const ObservingWindow& o) {
                return o.From >= noon - 1 && o.From <= noon + 1;
            })) << w.From;
        }
    }
    EXPECT_GT(across, 3);
}

TEST(ObservationPlanner, NightsStartAtNoonAndTonightRanksByTransitTime)
{
    ObservationContext c = Munich();
    c.Hour = 3; // 3:00 belongs to the night that began at noon the day before
    const long long threeAm = Rechn::MinuteOfContext(c);
    EXPECT_EQ(NightStart(threeAm), threeAm - 15 * 60);
    c.Hour = 12;
    EXPECT_EQ(NightStart(Rechn::MinuteOfContext(c)), Rechn::MinuteOfContext(c));

    // A night with windows for several formations (first quarter, 6 Jan 2025).
    ObservationContext place = Munich();
    place.Day = 6;
    const long long start = Rechn::MinuteOfContext(place);
    std::vector<PlannedFormation> all(std::begin(Formations), std::end(Formations));
    all.push_back({"Mare-Punkt ohne Höhe", 20.0, 30.0, std::nullopt});
    for (int i = 0; i < 40; ++i) // a strip of points along the terminator
        all.push_back({"Punkt " + std::to_string(i), -60.0 + 3.0 * i, -10.0 + 0.5 * i, 500.0 + 100.0 * i});
    const std::vector<ObservingWindow> tonight = PlanTonight(place, all, start);
    ASSERT_GT(tonight.size(), 3u);
    for (std::size_t i = 1; i < tonight.size(); ++i) {
        const auto& a = tonight[i - 1];
        const auto& b = tonight[i];
        if (a.ExpectedTransitTime && b.ExpectedTransitTime) {
            EXPECT_GE(*a.ExpectedTransitTime, *b.ExpectedTransitTime);
        }
        EXPECT_FALSE(!a.ExpectedTransitTime && b.ExpectedTransitTime) << "formations without height come last";
    }
    // The night list holds the same windows as each formation's plan.
    for (const PlannedFormation& f : all) {
        const std::vector<ObservingWindow> own = PlanFormation(place, f, start, 1);
        const auto count = std::count_if(tonight.begin(), tonight.end(),
                                         [&](const ObservingWindow& w) { return w.Formation == f.Name; });
        ASSERT_EQ(static_cast<std::size_t>(count), own.size()) << f.Name;
        for (const ObservingWindow& w : own) {
            EXPECT_TRUE(std::any_of(tonight.begin(), tonight.end(), [&](const ObservingWindow& t) {
                return t.Formation == w.Formation && t.From == w.From && t.To == w.To && t.Best == w.Best;
            }));
            EXPECT_LE(w.From, w.Best);
            EXPECT_LE(w.Best, w.To);
            if (!f.HeightMetres) {
                EXPECT_FALSE(w.ExpectedTransitTime.has_value());
            }
        }
    }
}

// The expected transit time, put into the geometric height at the best
// time, gives back the catalogued height.
TEST(ObservationPlanner, ExpectedTransitTimeGivesTheCataloguedHeight)
{
    const ObservationContext place = Munich();
    const PlannedFormation& f = Formations[0];
    const std::vector<ObservingWindow> windows = PlanFormation(place, f, Rechn::MinuteOfContext(place), 60);
    int checked = 0;
    for (const ObservingWindow& w : windows) {
        if (!w.ExpectedTransitTime)
            continue;
        EXPECT_GT(*w.ExpectedTransitTime, 0.0);
        const Rechn::ObserverGeometry g = Rechn::ObserverGeometryAt(Rechn::ContextAtMinute(place, w.Best));
        const Rechn::GeometricShadowHeightResult r =
            Rechn::GeometricShadowHeight(*w.ExpectedTransitTime, f.Latitude, f.Longitude, g);
        ASSERT_EQ(r.Status, Rechn::ShadowStatus::Ok);
        EXPECT_NEAR(r.Height, *f.HeightMetres, 0.01);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}
