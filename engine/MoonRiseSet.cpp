#include "engine/MoonRiseSet.h"

#include "engine/AngleHelpers.h"
#include "engine/Constants.h"
#include "engine/MoonPosition.h"
#include "engine/MoonTopocentric.h"
#include "engine/ObservationMinute.h"
#include "engine/SunHorizontal.h"
#include "engine/Trig.h"

#include <cmath>

namespace Rechn {

namespace {

constexpr long long ScanStep = 10; // minutes

// The two functions whose zeros are the events at one minute.
struct MoonSky {
    double Limb = 0.0;      // upper limb above the apparent horizon, degrees
    double HourAngle = 0.0; // degrees, (-180, 180]
};

MoonSky MoonSkyAt(const ObservationContext& place, long long minute)
{
    const ObservationContext c = ContextAtMinute(place, minute);
    const double T = JulianCenturies(c);
    const MoonPositionResult moon = MoonPosition(T);
    const HorizontalPositionResult h = HorizontalPosition(moon.RightAscension, moon.Declination, c.Longitude, T, c);
    const double x = moon.Distance * Cos(h.Altitude * Deg), y = moon.Distance * Sin(h.Altitude * Deg) - 1.0;
    const double distance = std::sqrt(x * x + y * y);
    MoonSky sky;
    sky.Limb = ArcTan2Deg(y, x) + std::asin(MoonRadiusEarthRadii / distance) / Deg + HorizonRefraction;
    double H = std::fmod(15.0 * h.LocalSiderealTime - moon.RightAscension, 360.0);
    if (H <= -180.0)
        H += 360.0;
    if (H > 180.0)
        H -= 360.0;
    sky.HourAngle = H;
    return sky;
}

// The zero of one quantity between minutes a and b (sign change a -> b),
// narrowed to neighbouring minutes and interpolated to the nearest one.
template <typename Quantity>
long long Crossing(const ObservationContext& place, long long a, double fa, long long b, double fb, Quantity quantity)
{
    while (b - a > 1) {
        const long long m = a + (b - a) / 2;
        const double fm = quantity(MoonSkyAt(place, m));
        if ((fm >= 0) == (fb >= 0)) {
            b = m;
            fb = fm;
        } else {
            a = m;
            fa = fm;
        }
    }
    const double fraction = fa / (fa - fb);
    return fraction < 0.5 ? a : b;
}

} // namespace

double MoonUpperLimbAltitude(const ObservationContext& context)
{
    return MoonSkyAt(context, MinuteOfContext(context)).Limb;
}

std::vector<MoonEvent> MoonEvents(const ObservationContext& place, long long from, long long to)
{
    std::vector<MoonEvent> events;
    const auto limb = [](const MoonSky& s) { return s.Limb; };
    const auto hourAngle = [](const MoonSky& s) { return s.HourAngle; };
    long long a = from;
    MoonSky sa = MoonSkyAt(place, a);
    while (a < to) {
        const long long b = a + ScanStep;
        const MoonSky sb = MoonSkyAt(place, b);
        if ((sa.Limb < 0) != (sb.Limb < 0)) {
            const long long m = Crossing(place, a, sa.Limb, b, sb.Limb, limb);
            if (m >= from && m < to)
                events.push_back({sa.Limb < 0 ? MoonEventKind::Rise : MoonEventKind::Set, m});
        }
        // Upper culmination: the hour angle passes 0 upwards (its jump from
        // +180 to -180 is the lower culmination's other side).
        if (sa.HourAngle < 0 && sb.HourAngle >= 0 && sb.HourAngle - sa.HourAngle < 180.0) {
            const long long m = Crossing(place, a, sa.HourAngle, b, sb.HourAngle, hourAngle);
            if (m >= from && m < to)
                events.push_back({MoonEventKind::Transit, m});
        }
        a = b;
        sa = sb;
    }
    return events;
}

MoonRiseSetResult MoonRiseTransitSet(const ObservationContext& context)
{
    ObservationContext midnight = context;
    midnight.Hour = 0;
    midnight.Minute = 0;
    const long long from = MinuteOfContext(midnight);
    MoonRiseSetResult result;
    bool risesOrSets = false;
    for (const MoonEvent& e : MoonEvents(context, from, from + MinutesPerDay)) {
        std::optional<long long>* slot = e.Kind == MoonEventKind::Rise      ? &result.Rise
                                         : e.Kind == MoonEventKind::Transit ? &result.Transit
                                                                            : &result.Set;
        if (!*slot)
            *slot = e.Minute;
        risesOrSets = risesOrSets || e.Kind != MoonEventKind::Transit;
    }
    if (!risesOrSets) {
        const bool above = MoonSkyAt(context, from).Limb >= 0;
        result.AlwaysAbove = above;
        result.AlwaysBelow = !above;
    }
    return result;
}

double SunAltitudeAt(const ObservationContext& place, long long minute)
{
    return SunHorizontalPosition(ContextAtMinute(place, minute)).Altitude;
}

} // namespace Rechn
