// MoonEvents and MoonRiseTransitSet against libnova's rise, transit and set.
//
// Reference: libnova 0.16, ln_get_body_rst_horizon with the ELP 2000-82B
// Moon. libnova's lunar right ascension and declination stay referred to
// the equinox of J2000 (its ln_get_lunar_equ_coords turns J2000 ecliptic
// coordinates by the obliquity of date without precessing them: up to
// 0.4 degree in 2030); the wrapper below precesses them to the date with
// ln_get_equ_prec, the frame of our engine. The horizon is Meeus' standard
// altitude of the Moon's centre, 0.7275 x parallax - 34', with the parallax
// of the day from libnova's distance: the geocentric equivalent of our
// topocentric upper limb with 34' refraction.
//
// Over 2000-2030, every 23rd day (about 490 days; libnova's full ELP series
// is slow) at five latitudes, each libnova event inside the UT day must
// have an event of ours of the same kind, its exact instant within 0.25
// minute and its shown minute within 0.75 minute (RMS 0.35), and each of
// our rises and sets inside the day libnova's. Tried: the shown minute
// always rounded up fails the shown-minute limits; Delta T left out of the
// engine moves the instants by about 2.5 s, within these limits (it is
// caught by the subsolar point's test). Events within 10 minutes of the
// day's ends are left out, and so are grazing ones (the altitude changing by
// less than 0.05 degree a minute, counted and printed). At 68 N the Moon
// stays up or down for days each month: libnova's "circumpolar" and "never
// rises" days must (nearly all) show no rise or set of ours. The maximum and
// RMS differences per latitude are printed.
#include "engine/MoonRiseSet.h"
#include "engine/ObservationMinute.h"

#include <erfa.h>
#include <libnova/lunar.h>
#include <libnova/transform.h>
#include <libnova/precession.h>
#include <libnova/rise_set.h>
#include <libnova/sidereal_time.h>

#include "tests/common/MeasuredDeltaT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

using namespace Rechn;

namespace {

constexpr double MinutesPerDayD = 1440.0;
// The shown minute: the exact instant rounded (0.5 min) plus the model's
// error; a minute rounded the wrong way shows here.
constexpr double ToleranceMinutes = 0.75;
constexpr double RmsLimitMinutes = 0.35;
// The exact instant.
constexpr double InstantToleranceMinutes = 0.25;

using TestTime::MeasuredDeltaT;

// The Moon of the reference at the real sky's time: libnova's lunar theory
// wants TT, its sidereal time (the caller's) UT.
void PrecessedLunarCoordinates(double jd, ln_equ_posn* position)
{
    const double tt = jd + MeasuredDeltaT(jd) / 86400;
    ln_equ_posn j2000;
    ln_get_lunar_equ_coords(tt, &j2000);
    ln_get_equ_prec(&j2000, tt, position);
}

// libnova's rise/set routine interpolates the Moon's position quadratically
// between 0 h of three days, which is off by up to several minutes late in
// the day (and now and then picks the wrong transit). The reference is
// therefore refined the classical way, still with libnova alone: the
// Moon's position at the estimated time, held fixed, is risen, transited
// and set by ln_get_object_rst_horizon, and the new time taken as the next
// estimate, until it moves by less than a second.
std::optional<double> Refined(double estimate, int kind, ln_lnlat_posn& observer, double horizon)
{
    double t = estimate;
    if (kind == 1) {
        // The transit: the hour angle from libnova's apparent sidereal time
        // and position brought to 0 by Newton's method (libnova's own fixed-
        // object transit drifts by the day's fraction of 1.0027).
        for (int i = 0; i < 8; ++i) {
            ln_equ_posn position;
            PrecessedLunarCoordinates(t, &position);
            const double H = std::remainder(ln_get_apparent_sidereal_time(t) * 15.0 + observer.lng - position.ra, 360.0);
            t -= H / (360.985647 - 13.2); // degrees per day: the Earth's turn less the Moon's motion
            if (std::fabs(H) < 1e-4)
                return t;
        }
        return t;
    }
    for (int i = 0; i < 8; ++i) {
        ln_equ_posn position;
        PrecessedLunarCoordinates(t, &position);
        const double day = std::floor(t - 0.5) + 0.5;
        double best = 1e9;
        for (int k = -1; k <= 1; ++k) { // the fixed object's event nearest t
            ln_rst_time rst;
            if (ln_get_object_rst_horizon(day + k, &observer, &position, horizon, &rst) != 0)
                return std::nullopt;
            const double candidate = kind == 0 ? rst.rise : kind == 1 ? rst.transit : rst.set;
            if (std::fabs(candidate - t) < std::fabs(best - t))
                best = candidate;
        }
        if (std::fabs(best - t) > 0.1)
            return std::nullopt;
        const bool settled = std::fabs(best - t) < 1.0 / 86400;
        t = best;
        if (settled)
            return t;
    }
    return t;
}

double JulianDateOfMinute(long long minute) { return ModifiedJulianDateOfMinute(minute) + 2400000.5; }

struct Place {
    const char* name;
    double latitude, longitude;
};

struct Stats {
    int compared = 0;
    double instantMax = 0, instantSum2 = 0;
    int alwaysUpOrDown = 0;
    double max = 0, sum2 = 0;
    void add(double d)
    {
        ++compared;
        max = std::max(max, std::fabs(d));
        sum2 += d * d;
    }
};

// Our event of one kind nearest to a Julian date.
const MoonEvent* Nearest(const std::vector<MoonEvent>& events, MoonEventKind kind, double jd)
{
    const MoonEvent* best = nullptr;
    for (const MoonEvent& e : events)
        if (e.Kind == kind && (!best || std::fabs(JulianDateOfMinute(e.Minute) - jd) < std::fabs(JulianDateOfMinute(best->Minute) - jd)))
            best = &e;
    return best;
}

} // namespace

TEST(MoonRiseSet, AgreesWithLibnova2000To2030)
{
    const Place places[] = {
        {"equator 0 N 30 E", 0.0, 30.0},
        {"Munich 48 N", 48.14, 11.58},
        {"Canberra 35 S", -35.28, 149.13},
        {"Helsinki 60 N", 60.17, 24.94},
        {"Kiruna 68 N", 67.86, 20.23},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        ObservationContext place;
        place.Latitude = p.latitude;
        place.Longitude = p.longitude;
        ln_lnlat_posn observer{p.longitude, p.latitude};
        Stats stats;
        int failures = 0, grazing = 0, upDownDisagree = 0, unrefined = 0;
        // The altitude's rate at a minute, degrees per minute: where the Moon
        // only grazes the horizon a hundredth of a degree moves the event by
        // minutes, and a comparison says nothing about either side.
        const auto rate = [&](long long m) {
            return std::fabs(MoonUpperLimbAltitude(ContextAtMinute(place, m + 2)) -
                             MoonUpperLimbAltitude(ContextAtMinute(place, m - 2))) / 4.0;
        };
        for (long long mjd = 51544; mjd < 51544 + 31 * 365; mjd += 23) {
            const double jd0 = mjd + 2400000.5; // 0 h UT
            const long long dayStart = mjd * 1440 + 60; // 0 h UT as a MEZ minute number
            const std::vector<MoonEvent> ours = MoonEvents(place, dayStart - 720, dayStart + 1440 + 720);
            const double parallax = std::asin(6378.14 / ln_get_lunar_earth_dist(jd0 + 0.5)) * 180 / M_PI;
            ln_rst_time rst;
            const int status =
                ln_get_body_rst_horizon(jd0, &observer, PrecessedLunarCoordinates, 0.7275 * parallax - 34.0 / 60, &rst);
            const auto inside = [&](double jd) {
                const double t = (jd - jd0) * MinutesPerDayD;
                return t > 10 && t < MinutesPerDayD - 10;
            };
            if (status != 0) {
                // Up or down all day for libnova, which decides by one
                // declination for the day: ours may see a brief rise/set.
                ++stats.alwaysUpOrDown;
                for (const MoonEvent& e : ours)
                    if (e.Kind != MoonEventKind::Transit && inside(JulianDateOfMinute(e.Minute))) {
                        ++upDownDisagree;
                        break;
                    }
                continue;
            }
            const double horizon = 0.7275 * parallax - 34.0 / 60;
            std::optional<double> refined[3] = {Refined(rst.rise, 0, observer, horizon),
                                                Refined(rst.transit, 1, observer, horizon),
                                                Refined(rst.set, 2, observer, horizon)};
            rst.rise = refined[0].value_or(rst.rise);
            rst.transit = refined[1].value_or(rst.transit);
            rst.set = refined[2].value_or(rst.set);
            const std::pair<MoonEventKind, double> theirs[] = {
                {MoonEventKind::Rise, rst.rise}, {MoonEventKind::Transit, rst.transit}, {MoonEventKind::Set, rst.set}};
            for (const auto& [kind, jd] : theirs) {
                if (!inside(jd) || !refined[static_cast<int>(kind)]) {
                    ++unrefined;
                    continue;
                }
                const long long minute = std::llround((jd - 2400000.5) * MinutesPerDayD) + 60;
                if (kind != MoonEventKind::Transit && rate(minute) < 0.05) {
                    ++grazing;
                    continue;
                }
                const MoonEvent* e = Nearest(ours, kind, jd);
                const double d = e ? (JulianDateOfMinute(e->Minute) - jd) * MinutesPerDayD : 1e9;
                const double exact = e ? (e->Instant - 60.0) / MinutesPerDayD + 2400000.5 : 0.0;
                const double instant = e ? (exact - jd) * MinutesPerDayD : 1e9;
                stats.instantMax = std::max(stats.instantMax, std::fabs(instant));
                stats.instantSum2 += instant * instant;
                if ((std::fabs(d) > ToleranceMinutes || std::fabs(instant) > InstantToleranceMinutes) && failures < 20) {
                    ADD_FAILURE() << "MJD " << mjd << " kind " << int(kind) << ": libnova "
                                  << (jd - jd0) * MinutesPerDayD << " min, ours differ by " << d << " (exact " << instant << ")";
                    ++failures;
                }
                stats.add(d);
            }
            // Each of our rises and sets inside the day has libnova's.
            for (const MoonEvent& e : ours) {
                const double jd = JulianDateOfMinute(e.Minute);
                const int kind = e.Kind == MoonEventKind::Rise ? 0 : 2;
                if (!inside(jd) || e.Kind == MoonEventKind::Transit || rate(e.Minute) < 0.05 || !refined[kind])
                    continue;
                const double theirJd = e.Kind == MoonEventKind::Rise ? rst.rise : rst.set;
                // libnova gives one event of a kind per call: where it gave
                // another day's (or the day's other, in the far north), ours
                // has been compared from that day's side.
                if (std::fabs(theirJd - jd) > 0.5)
                    continue;
                if (std::fabs(theirJd - jd) * MinutesPerDayD > ToleranceMinutes && failures < 20) {
                    ADD_FAILURE() << "MJD " << mjd << " kind " << int(e.Kind) << ": ours at "
                                  << (jd - jd0) * MinutesPerDayD << " min, libnova at "
                                  << (theirJd - jd0) * MinutesPerDayD;
                    ++failures;
                }
            }
        }
        std::printf("%-18s events %4d  shown minute: max |diff| %.2f min  RMS %.2f min; exact instant: max %.3f min "
                    "RMS %.3f min; grazing left out %d  outside/unrefined %d  "
                    "days up/down all day %d (ours with a brief rise/set on %d)\n",
                    p.name, stats.compared, stats.max, std::sqrt(stats.sum2 / std::max(stats.compared, 1)),
                    stats.instantMax, std::sqrt(stats.instantSum2 / std::max(stats.compared, 1)), grazing,
                    unrefined, stats.alwaysUpOrDown, upDownDisagree);
        EXPECT_GT(stats.compared, 800);
        EXPECT_LE(std::sqrt(stats.sum2 / std::max(stats.compared, 1)), RmsLimitMinutes);
        EXPECT_LE(upDownDisagree * 10, stats.alwaysUpOrDown) << "libnova's all-day cases must mostly be ours too";
        if (p.latitude > 65) {
            EXPECT_GT(stats.alwaysUpOrDown, 20) << "the far north must see days without rise or set";
        }
    }
}

// A day without rise or set is reported as such, not as a time.
TEST(MoonRiseSet, DaysWithoutRiseOrSetAtSixtyEightNorth)
{
    ObservationContext place;
    place.Latitude = 67.86;
    place.Longitude = 20.23;
    int above = 0, below = 0;
    for (int day = 1; day <= 28; ++day) {
        ObservationContext c = place;
        c.Day = static_cast<std::uint16_t>(day), c.Month = 12, c.Year = 2025, c.Hour = 12, c.Minute = 0;
        const MoonRiseSetResult r = MoonRiseTransitSet(c);
        if (r.AlwaysAbove || r.AlwaysBelow) {
            EXPECT_FALSE(r.Rise || r.Set) << day;
            EXPECT_NE(r.AlwaysAbove, r.AlwaysBelow);
            // Check the claim every 30 minutes of the day.
            c.Hour = 0;
            for (long long m = MinuteOfContext(c); m < MinuteOfContext(c) + 1440; m += 30)
                EXPECT_EQ(MoonUpperLimbAltitude(ContextAtMinute(place, m)) >= 0, r.AlwaysAbove) << day << " " << m;
            (r.AlwaysAbove ? above : below) += 1;
        }
    }
    // The Moon's declination passes +-26 degrees in 2025: at 68 N it stays up
    // for a few days and down for a few days each month.
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
}

// A rise is when the upper limb clears the horizon: just after it the limb
// stands above, just before below; the set the other way round.
TEST(MoonRiseSet, EventsAreCrossings)
{
    ObservationContext c;
    c.Latitude = 48.14, c.Longitude = 11.58;
    c.Day = 28, c.Month = 3, c.Year = 2004;
    const MoonRiseSetResult r = MoonRiseTransitSet(c);
    ASSERT_TRUE(r.Rise && r.Set && r.Transit);
    EXPECT_LT(MoonUpperLimbAltitude(ContextAtMinute(c, *r.Rise - 2)), 0);
    EXPECT_GT(MoonUpperLimbAltitude(ContextAtMinute(c, *r.Rise + 2)), 0);
    EXPECT_GT(MoonUpperLimbAltitude(ContextAtMinute(c, *r.Set - 2)), 0);
    EXPECT_LT(MoonUpperLimbAltitude(ContextAtMinute(c, *r.Set + 2)), 0);
    EXPECT_GT(MoonUpperLimbAltitude(ContextAtMinute(c, *r.Transit)), MoonUpperLimbAltitude(ContextAtMinute(c, *r.Transit - 30)));
    EXPECT_GT(MoonUpperLimbAltitude(ContextAtMinute(c, *r.Transit)), MoonUpperLimbAltitude(ContextAtMinute(c, *r.Transit + 30)));
}

// An event in the last seconds before midnight keeps its day (shown as
// 23:59) and is not reported on the next day either. The instants: Munich
// 2.11.2007 moonrise 23:59:57 MEZ, 0 N 30 E 16.7.2009 moonrise 23:59:54 MEZ
// (libnova, as in the test above, puts them 1 to 2 s earlier).
TEST(MoonRiseSet, EventJustBeforeMidnightKeepsItsDay)
{
    const struct {
        const char* name;
        double latitude, longitude;
        int day, month, year;
    } cases[] = {{"Munich", 48.14, 11.58, 2, 11, 2007}, {"equator 30 E", 0.0, 30.0, 16, 7, 2009}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObservationContext day;
        day.Latitude = c.latitude, day.Longitude = c.longitude;
        day.Day = static_cast<std::uint16_t>(c.day), day.Month = static_cast<std::uint16_t>(c.month);
        day.Year = static_cast<std::uint16_t>(c.year), day.Hour = 23, day.Minute = 59;
        const MoonRiseSetResult r = MoonRiseTransitSet(day);
        ASSERT_TRUE(r.Rise);
        EXPECT_EQ(*r.Rise, MinuteOfContext(day)); // 23:59 of that day
        const MoonRiseSetResult next = MoonRiseTransitSet(ContextAtMinute(day, MinuteOfContext(day) + 1));
        EXPECT_FALSE(next.Rise) << "the next day has no rise of its own";
        // The instant itself lies in the day's last half minute.
        const std::vector<MoonEvent> events = MoonEvents(day, MinuteOfContext(day) - 60, MinuteOfContext(day) + 60);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_GT(events[0].Instant, static_cast<double>(MinuteOfContext(day)) + 0.5);
        EXPECT_LT(events[0].Instant, static_cast<double>(MinuteOfContext(day)) + 1.0);
    }
}
