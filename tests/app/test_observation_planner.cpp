// The observation planner: every window it lists meets the three
// conditions, and the time it leaves out does not.
//
// The check recomputes each condition at the minute in question with the
// engine's exact routines (ComputeEphemerides, MoonTopocentric,
// SunHorizontalPosition, SunAltitudeOverPosition), never with the
// planner's interpolated scan: at every window's best time, at its first
// and last minute, at the minute before and after it, and every 5 minutes
// of every night (a night without a window must have no measurable sample;
// a sample may only be measurable inside a window). Tolerance: 0.01
// degree, the planner's interpolation error with room to spare.
#include "app/ObservationPlanner.h"

#include "engine/Constants.h"
#include "engine/Ephemerides.h"
#include "engine/MoonTopocentric.h"
#include "engine/ObservationMinute.h"
#include "engine/GeometricShadowHeight.h"
#include "engine/ShadowHeight.h"
#include "engine/SunHorizontal.h"
#include "engine/SunOverFormation.h"
#include "tests/common/TestContexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace Planner;
using Rechn::ObservationContext;

namespace {

constexpr double Slack = 0.01; // degrees

struct Exact {
    double SunOver, MoonAltitude, SunAltitude;
};

Exact ExactAt(const ObservationContext& place, const PlannedFormation& f, long long minute)
{
    const ObservationContext c = Rechn::ContextAtMinute(place, minute);
    const Rechn::InstantEphemerides e = Rechn::ComputeEphemerides(Rechn::JulianCenturies(c));
    return {Rechn::SunAltitudeOverPosition(e.Physical.SunSelenographicLatitudeRadians / Rechn::Deg,
                                           e.Physical.SubsolarLongitudeRadians / Rechn::Deg, f.Latitude, f.Longitude),
            Rechn::MoonTopocentric(c).TopocentricAltitude, Rechn::SunHorizontalPosition(c).Altitude};
}

// All three hold, with `slack` degrees of grace (negative: with a margin).
bool Holds(const Exact& x, double slack)
{
    return x.SunOver >= SunOverFormationMin - slack && x.SunOver <= SunOverFormationMax + slack &&
           x.MoonAltitude >= MoonAltitudeMin - slack && x.SunAltitude <= SunAltitudeMax + slack;
}

ObservationContext Munich() { return TestContexts::Munich(1, 1, 2025, 18, 0); }

const PlannedFormation Formations[] = {
    {"Albategnius", -11.2, 4.1, 4300.0},
    {"Copernicus", 9.62, -20.08, 3800.0},
    {"Mare-Punkt ohne Höhe", 20.0, 30.0, std::nullopt},
    {"Tycho", -43.31, -11.36, 4700.0},
};

} // namespace

TEST(ObservationPlanner, EveryWindowMeetsTheConditionsAndNoOtherTimeDoes)
{
    const ObservationContext place = Munich();
    const long long start = Rechn::MinuteOfContext(place);
    const int nights = 60;
    bool morning = false, evening = false;
    int timed = 0;
    for (const PlannedFormation& f : Formations) {
        SCOPED_TRACE(f.Name);
        const std::vector<ObservingWindow> windows = PlanFormation(place, f, start, nights);
        ASSERT_FALSE(windows.empty());
        for (const ObservingWindow& w : windows) {
            ASSERT_LE(w.From, w.Best);
            ASSERT_LE(w.Best, w.To);
            const Exact best = ExactAt(place, f, w.Best);
            EXPECT_TRUE(Holds(best, Slack)) << "best " << w.Best << ": " << best.SunOver << " " << best.MoonAltitude
                                            << " " << best.SunAltitude;
            EXPECT_NEAR(w.SunAltitudeOverFormation, best.SunOver, 1e-9);
            EXPECT_NEAR(w.MoonAltitude, best.MoonAltitude, 1e-9);
            EXPECT_NEAR(w.SunAltitude, best.SunAltitude, 1e-9);
            EXPECT_NEAR(w.BestJulianDate, Rechn::ModifiedJulianDateOfMinute(w.Best) + 2400000.5, 1e-9);
            EXPECT_TRUE(Holds(ExactAt(place, f, w.From), Slack)) << w.From;
            EXPECT_TRUE(Holds(ExactAt(place, f, w.To), Slack)) << w.To;
            // The edges are found to the minute: just outside, one condition fails
            // (unless the window meets the noon that ends its night).
            if (w.From != NightStart(w.From)) {
                EXPECT_FALSE(Holds(ExactAt(place, f, w.From - 1), -Slack)) << w.From;
            }
            if (w.To + 1 != NightStart(w.To) + Rechn::MinutesPerDay) {
                EXPECT_FALSE(Holds(ExactAt(place, f, w.To + 1), -Slack)) << w.To;
            }
            // No stretch of the window is longer than the time in the
            // highest Moon can be wrong: the best time has the highest Moon.
            for (long long m = w.From; m <= w.To; m += 7)
                EXPECT_LE(ExactAt(place, f, m).MoonAltitude, w.MoonAltitude + Slack);
            (w.Morning ? morning : evening) = true;
            // Without a height no time; with one, none only where its shadow
            // cannot be timed (beyond the limb, say).
            if (!f.HeightMetres) {
                EXPECT_FALSE(w.ExpectedTransitTime.has_value());
            } else if (!w.ExpectedTransitTime) {
                // A tall peak under a Sun a few degrees high throws its shadow
                // past the ground into the night: no time can be taken.
                const Rechn::ShadowGeometry g = Rechn::ComputeShadowGeometry(Rechn::ContextAtMinute(place, w.Best));
                EXPECT_ANY_THROW(Rechn::ShadowTransitTime(*f.HeightMetres, f.Latitude, f.Longitude, g));
            }
            timed += w.ExpectedTransitTime.has_value();
        }

        // Every 5 minutes of every night: measurable only inside a window.
        const long long first = NightStart(start);
        int sampled = 0, left = 0;
        for (long long m = first; m < first + nights * Rechn::MinutesPerDay; m += 5) {
            const bool inWindow = std::any_of(windows.begin(), windows.end(),
                                              [m](const ObservingWindow& w) { return m >= w.From && m <= w.To; });
            if (inWindow)
                continue;
            ++sampled;
            if (Holds(ExactAt(place, f, m), -Slack)) {
                ++left;
                ADD_FAILURE() << "measurable but left out: minute " << m;
                if (left > 5)
                    break;
            }
        }
        EXPECT_GT(sampled, 10000);
    }
    EXPECT_TRUE(morning);
    EXPECT_TRUE(evening);
    EXPECT_GT(timed, 3);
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
        for (const ObservingWindow& w : own)
            EXPECT_TRUE(std::any_of(tonight.begin(), tonight.end(), [&](const ObservingWindow& t) {
                return t.Formation == w.Formation && t.From == w.From && t.To == w.To && t.Best == w.Best;
            }));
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
        const Rechn::ShadowGeometry g = Rechn::ComputeShadowGeometry(Rechn::ContextAtMinute(place, w.Best));
        EXPECT_NEAR(Rechn::GeometricShadowHeight(*w.ExpectedTransitTime, f.Latitude, f.Longitude, g).Height,
                    *f.HeightMetres, 0.01);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}
