/*
 * Finds the Moon's rises, sets and upper culminations by handing sky samples, each divided by a
 * rate bound, to a crossing search, then keeps one of each kind per day. MoonEvents turns the
 * minute range into Modified Julian Dates and searches the upper-limb altitude and the sine of the
 * hour angle. It turns each crossing back into a minute number, keeps those in [from, to) and
 * sorts them by instant. MoonRiseTransitSet runs MoonEvents over the context's day from midnight;
 * when nothing rises or sets, the altitude at midnight decides always above or always below.
 */
#include "engine/MoonRiseSet.h"

#include "engine/Constants.h"
#include "engine/ObservationMinute.h"
#include "engine/SkySampler.h"
#include "engine/TimeSearch.h"

#include <algorithm>
#include <cmath>

namespace Rechn {

namespace {

constexpr double MinutesPerDayD = static_cast<double>(MinutesPerDay);


} // namespace

double MoonUpperLimbAltitude(const ObservationContext& context)
{
    return SampleSky(context.Latitude, context.Longitude, ModifiedJulianDateOfMinute(MinuteOfContext(context)))
        .MoonUpperLimb;
}

std::vector<MoonEvent> MoonEvents(const ObservationContext& place, long long from, long long to)
{
    const double lat = place.Latitude, lon = place.Longitude;
    const double a = ModifiedJulianDateOfMinute(from), b = ModifiedJulianDateOfMinute(to);
    std::vector<MoonEvent> events;
    const auto add = [&](MoonEventKind kind, double mjd) {
        const double instant = MinuteOfModifiedJulianDate(mjd);
        // The range is half-open, so an event exactly at to is left for the next day's search.
        if (instant >= static_cast<double>(from) && instant < static_cast<double>(to))
            events.push_back({kind, instant, std::llround(instant)});
    };
    const auto limb = [&](double t) { return SampleSky(lat, lon, t).MoonUpperLimb / AltitudeRateBound; };
    for (const Crossing& c : FindCrossings(limb, a, b))
        add(c.Rising ? MoonEventKind::Rise : MoonEventKind::Set, c.Time);
    // Upper culmination: the sine of the hour angle rises through 0 (the
    // lower culmination is where it falls).
    const auto hourAngle = [&](double t) {
        return std::sin(SampleSky(lat, lon, t).MoonHourAngle * Deg) / HourAngleRateBound;
    };
    for (const Crossing& c : FindCrossings(hourAngle, a, b))
        if (c.Rising)
            add(MoonEventKind::Transit, c.Time);
    // The two searches each return their own crossings, so the merged list needs sorting;
    // stable_sort keeps the search order when two instants are equal.
    std::stable_sort(events.begin(), events.end(),
                     [](const MoonEvent& x, const MoonEvent& y) { return x.Instant < y.Instant; });
    return events;
}

MoonRiseSetResult MoonRiseTransitSet(const ObservationContext& context)
{
    ObservationContext midnight = context;
    midnight.Hour = 0;
    midnight.Minute = 0;
    const long long from = MinuteOfContext(midnight);
    // The day's last minute number: an instant of from + 1439.6 rounds to from + 1440, and the
    // clamp below brings it back to from + 1439 (23:59).
    const long long last = from + MinutesPerDay - 1;
    MoonRiseSetResult result;
    bool risesOrSets = false;
    for (const MoonEvent& e : MoonEvents(context, from, from + MinutesPerDay)) {
        std::optional<long long>* slot = e.Kind == MoonEventKind::Rise      ? &result.Rise
                                         : e.Kind == MoonEventKind::Transit ? &result.Transit
                                                                            : &result.Set;
        // The day is that of the instant: 23:59:56 stays on its day.
        if (!*slot)
            *slot = std::min(e.Minute, last);
        // A transit alone does not count as rising or setting.
        risesOrSets = risesOrSets || e.Kind != MoonEventKind::Transit;
    }
    if (!risesOrSets) {
        // With no rise or set all day, the Moon stays on one side of the horizon, so one sample at
        // midnight settles which side.
        const bool above = MoonUpperLimbAltitude(midnight) >= 0;
        result.AlwaysAbove = above;
        result.AlwaysBelow = !above;
    }
    return result;
}

} // namespace Rechn
