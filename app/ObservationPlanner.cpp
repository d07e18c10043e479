/*
 * Finds the stretches of time in which a lunar formation's shadow can be timed from a place. Plan
 * drives the search. One SkyTrack for the whole range computes the Sun's and the Moon's positions
 * and the subsolar direction at full hours, on first use, and interpolates between them.
 * FindIntervals first yields the dark stretches in which the observer's two conditions hold, then,
 * inside each of them, the stretches with the Sun in range over the formation, and MakeWindow
 * turns each into a window with its best minute and exact values. PlanFormation and PlanTonight
 * fix the range to whole nights from NightStart and differ in the number of nights and in the
 * order of the result.
 */
#include "app/ObservationPlanner.h"

#include "engine/AngleHelpers.h"
#include "engine/Constants.h"
#include "engine/DeltaT.h"
#include "engine/FloorDiv.h"
#include "engine/GeometricShadowHeight.h"
#include "engine/MoonPosition.h"
#include "engine/MoonTopocentric.h"
#include "engine/ObservationMinute.h"
#include "engine/ObserverGeometry.h"
#include "engine/SkySampler.h"
#include "engine/SubsolarPoint.h"
#include "engine/SunHorizontal.h"
#include "engine/SunOverFormation.h"
#include "engine/TimeSearch.h"

#include <algorithm>
#include <cmath>

namespace Planner {

using Rechn::Deg;
using Rechn::MinutesPerDay;
using Rechn::ObservationContext;

namespace {

// One hour: the spacing of the exact nodes that SkyTrack interpolates between.
constexpr double NodeSpacing = 1.0 / 24.0;     // days between exact positions
// Dividing a margin in degrees by this greatest rate gives the least number of days before the Sun
// over the formation can cross a limit; 3 degrees of margin give 0.2 days.
constexpr double SunOverFormationRate = 15.0; // degrees a day, at most


// b brought within 180 degrees of a (for interpolating angles).
double Unwrap(double a, double b) { return b + 360.0 * std::round((a - b) / 360.0); }

// The sky over a stretch of time: exact positions at full hours, computed
// when first needed, interpolated between.
class SkyTrack {
public:
    // first_ is the hour index of the node at or before `from`. The node count is one node per
    // hour from there through the hour holding `to`, plus one more, so that the pair i, i + 1
    // exists even at `to`.
    SkyTrack(const ObservationContext& place, double from, double to)
        : latitude_(place.Latitude), longitude_(place.Longitude), first_(std::floor(from / NodeSpacing)),
          nodes_(static_cast<std::size_t>(std::floor(to / NodeSpacing) - first_) + 2)
    {
    }

    struct Sky {
        double SunAltitude, MoonAltitude; // degrees; the Moon topocentric
        double SunX, SunY, SunZ;          // the subsolar direction in the Moon's axes
    };

    // position counts hours from the first node; its whole part picks the node pair and its
    // fraction f weights the mix.
    Sky At(double mjd)
    {
        const double position = mjd / NodeSpacing - first_;
        // The clamp keeps i + 1 a valid node. Before the first node or after the last, f falls
        // outside 0..1 and the end pair is extrapolated.
        const std::size_t i = static_cast<std::size_t>(std::clamp(std::floor(position), 0.0, static_cast<double>(nodes_.size() - 2)));
        const double f = position - static_cast<double>(i);
        const Node& a = NodeAt(i);
        const Node& b = NodeAt(i + 1);
        const auto mix = [f](double u, double v) { return u + (v - u) * f; };
        // The sidereal time is computed exactly for the instant and is not interpolated. Only
        // right ascensions are unwrapped, since declinations never jump by 360 degrees.
        const double lst = Rechn::MeanSiderealDegrees(mjd, longitude_);
        Sky s;
        s.SunAltitude = Rechn::Altitude(lst - mix(a.sunRa, Unwrap(a.sunRa, b.sunRa)), mix(a.sunDec, b.sunDec), latitude_);
        const double moonGeocentric =
            Rechn::Altitude(lst - mix(a.moonRa, Unwrap(a.moonRa, b.moonRa)), mix(a.moonDec, b.moonDec), latitude_);
        s.MoonAltitude = Rechn::TopocentricAltitude(moonGeocentric, mix(a.moonDistance, b.moonDistance));
        // A linear mix of two unit vectors is shorter than one, so the subsolar direction is
        // normalised again before its dot product is taken as a sine.
        const double x = mix(a.x, b.x), y = mix(a.y, b.y), z = mix(a.z, b.z);
        const double n = std::sqrt(x * x + y * y + z * z);
        s.SunX = x / n, s.SunY = y / n, s.SunZ = z / n;
        return s;
    }

private:
    struct Node {
        bool ready = false;
        double moonRa = 0, moonDec = 0, moonDistance = 0, sunRa = 0, sunDec = 0, x = 0, y = 0, z = 0;
    };

    // A node is computed only on its first use and cached through ready, so a search pays only for
    // the hours it touches.
    const Node& NodeAt(std::size_t i)
    {
        Node& n = nodes_[i];
        if (!n.ready) {
            const double mjd = (first_ + static_cast<double>(i)) * NodeSpacing;
            const double T = Rechn::TerrestrialCenturies(mjd);
            const Rechn::MoonPositionResult moon = Rechn::MoonPosition(T);
            const Rechn::SunEquatorialResult sun = Rechn::SunEquatorial(T);
            const Rechn::SelenographicPoint s = Rechn::SubsolarPoint(mjd);
            n.moonRa = moon.RightAscension, n.moonDec = moon.Declination, n.moonDistance = moon.Distance;
            n.sunRa = sun.RightAscension, n.sunDec = sun.Declination;
            // The subsolar point becomes a unit vector in the same form as FormationVector, so the
            // two meet in a dot product.
            const double b0 = s.Latitude * Deg, l0 = s.Longitude * Deg;
            n.x = std::cos(b0) * std::cos(l0), n.y = std::cos(b0) * std::sin(l0), n.z = std::sin(b0);
            n.ready = true;
        }
        return n;
    }

    double latitude_, longitude_;
    double first_;
    std::vector<Node> nodes_;
};

// The formation's unit vector (sin and cos of its coordinates taken once).
struct FormationVector {
    explicit FormationVector(const PlannedFormation& f)
        : X(std::cos(f.Latitude * Deg) * std::cos(f.Longitude * Deg)),
          Y(std::cos(f.Latitude * Deg) * std::sin(f.Longitude * Deg)), Z(std::sin(f.Latitude * Deg))
    {
    }
    // The dot product of the two unit vectors is the cosine of their angular distance, which is
    // the sine of the Sun's altitude over the formation. The Sun at the formation's zenith gives
    // 1, so 90 degrees. The clamp keeps rounding past ±1 away from asin.
    double SunAltitudeOver(const SkyTrack::Sky& s) const
    {
        return std::asin(std::clamp(X * s.SunX + Y * s.SunY + Z * s.SunZ, -1.0, 1.0)) / Deg;
    }
    double X, Y, Z;
};

ObservingWindow MakeWindow(const ObservationContext& place, SkyTrack& track, const PlannedFormation& formation,
                           double start, double end)
{
    ObservingWindow w;
    w.Formation = formation.Name;
    w.FromInstant = Rechn::MinuteOfModifiedJulianDate(start);
    w.ToInstant = Rechn::MinuteOfModifiedJulianDate(end);
    w.From = std::llround(w.FromInstant);
    w.To = std::llround(w.ToInstant);
    // The highest Moon: its altitude has one summit in a window of hours
    // (golden-section search to a few seconds).
    const auto moon = [&](double t) { return track.At(t).MoonAltitude; };
    double a = start, b = end;
    constexpr double ratio = 0.6180339887498949;
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double fc = moon(c), fd = moon(d);
    // Each step shrinks [a, b] by the ratio and reuses one interior value, so only one new Moon
    // altitude is taken per step until the bracket is at most 5 seconds wide.
    while (b - a > 5.0 / 86400.0) {
        if (fc > fd) {
            b = d, d = c, fd = fc;
            c = b - ratio * (b - a), fc = moon(c);
        } else {
            a = c, c = d, fc = fd;
            d = a + ratio * (b - a), fd = moon(d);
        }
    }
    double best = (a + b) / 2;
    // The search only approaches an edge, so a Moon that rises or sets through the whole window is
    // caught by comparing both ends.
    if (moon(start) > moon(best))
        best = start;
    if (moon(end) > moon(best))
        best = end;
    // The best minute lies inside the window itself (its shown edges are
    // rounded and may lie up to half a minute outside).
    const long long inFirst = static_cast<long long>(std::ceil(w.FromInstant));
    const long long inLast = static_cast<long long>(std::floor(w.ToInstant));
    w.Best = inFirst <= inLast ? std::clamp(std::llround(Rechn::MinuteOfModifiedJulianDate(best)), inFirst, inLast)
                               : std::llround((w.FromInstant + w.ToInstant) / 2);
    w.BestJulianDate = Rechn::ModifiedJulianDateOfMinute(w.Best) + 2400000.5;

    // Exact values at the best minute.
    const double mjd = Rechn::ModifiedJulianDateOfMinute(w.Best);
    const Rechn::SelenographicPoint subsolar = Rechn::SubsolarPoint(mjd);
    w.SunAltitudeOverFormation =
        Rechn::SunAltitudeOverPosition(subsolar.Latitude, subsolar.Longitude, formation.Latitude, formation.Longitude);
    w.Morning = Rechn::SunRisingOverPosition(subsolar.Longitude, formation.Longitude);
    const Rechn::SkySample sky = Rechn::SampleSky(place.Latitude, place.Longitude, mjd);
    w.MoonAltitude = sky.MoonAltitude;
    w.SunAltitude = sky.SunAltitude;
    w.ExpectedTransitTime = ExpectedTransitTime(place, w.Best, formation);
    return w;
}

// The windows of the formations that start in [from, to) (minute numbers);
// a window may run on past `to`.
std::vector<ObservingWindow> Plan(const ObservationContext& place, const std::vector<PlannedFormation>& formations,
                                  long long from, long long to)
{
    const double a = Rechn::ModifiedJulianDateOfMinute(from), b = Rechn::ModifiedJulianDateOfMinute(to);
    const double runOn = b + 1.0; // a window that starts before `to` ends within a day
    // The track spans [a, runOn], so a window can still be followed to its end past `to`.
    SkyTrack track(place, a, runOn);
    // Each term is a margin in degrees that is positive while its condition holds. Their minimum
    // is positive only when both conditions hold, and the division turns it into days.
    const auto observer = [&](double t) {
        const SkyTrack::Sky s = track.At(t);
        return std::min(SunAltitudeMax - s.SunAltitude, s.MoonAltitude - MoonAltitudeMin) / Rechn::AltitudeRateBound;
    };
    // Only dark stretches that start before `to` belong to this range.
    std::vector<Rechn::TimeInterval> dark;
    for (const Rechn::TimeInterval& i : Rechn::FindIntervals(observer, a, runOn))
        if (i.Start < b)
            dark.push_back(i);

    std::vector<ObservingWindow> windows;
    for (const PlannedFormation& f : formations) {
        const FormationVector v(f);
        // Positive only while the Sun over the formation is between the two limits; at 4 degrees
        // the margins are 3 and 8, and the value is 3/15 = 0.2.
        const auto lit = [&](double t) {
            const double h = v.SunAltitudeOver(track.At(t));
            return std::min(h - SunOverFormationMin, SunOverFormationMax - h) / SunOverFormationRate;
        };
        // A dark stretch that runs past `to` can hold a window that starts after `to`; that window
        // is left to the next range.
        for (const Rechn::TimeInterval& d : dark)
            for (const Rechn::TimeInterval& w : Rechn::FindIntervals(lit, d.Start, d.End)) {
                // Holding already at the first instant: it began in the night before.
                if ((w.StartsAtFrom && d.StartsAtFrom) || w.Start >= b)
                    continue;
                windows.push_back(MakeWindow(place, track, f, w.Start, w.End));
            }
    }
    return windows;
}

} // namespace

// With 1440 minutes a day, minute 3480 (10:00 of day 2) gives (3480 − 720) = 2760, floored to 1
// day, so 2160: the noon of day 1. A minute at 13:20 of day 2 maps to that day's own noon.
long long NightStart(long long minute)
{
    constexpr long long noon = 12 * 60;
    return Rechn::FloorDiv(minute - noon, MinutesPerDay) * MinutesPerDay + noon;
}

std::optional<double> ExpectedTransitTime(const ObservationContext& place, long long minute,
                                          const PlannedFormation& formation)
{
    // A missing or non-positive height gives no transit time before any geometry is computed.
    if (!formation.HeightMetres || *formation.HeightMetres <= 0)
        return std::nullopt;
    // The forward direction of the geometric height: the transit time the
    // catalogued height shows at that minute. A shadow that cannot be timed
    // (in darkness, beyond the limb, running north-south) has none.
    const Rechn::ShadowTransit t = Rechn::ShadowTransitTime(*formation.HeightMetres, formation.Latitude,
                                                            formation.Longitude,
                                                            Rechn::ObserverGeometryAt(Rechn::ContextAtMinute(place, minute)));
    if (t.Status != Rechn::ShadowStatus::Ok || !std::isfinite(t.Seconds) || t.Seconds <= 0)
        return std::nullopt;
    return t.Seconds;
}

std::vector<ObservingWindow> PlanFormation(const ObservationContext& place, const PlannedFormation& formation,
                                           long long start, int nights)
{
    // Counts out of range are clamped, so 0 plans one night and 1000 plans MaxNights.
    nights = std::clamp(nights, 1, MaxNights);
    const long long first = NightStart(start);
    // The range end limits only where windows start, not where they end.
    std::vector<ObservingWindow> windows = Plan(place, {formation}, first, first + nights * MinutesPerDay);
    // Plan gives windows dark stretch by dark stretch; the stable sort puts them in time order and
    // keeps equal starts in the order they were found.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const ObservingWindow& a, const ObservingWindow& b) { return a.FromInstant < b.FromInstant; });
    return windows;
}

std::vector<ObservingWindow> PlanTonight(const ObservationContext& place,
                                         const std::vector<PlannedFormation>& formations, long long start)
{
    const long long from = NightStart(start);
    std::vector<ObservingWindow> windows = Plan(place, formations, from, from + MinutesPerDay);
    // Windows with a transit time come first, the longest first, then the rest. Ties and windows
    // without a time go by Best, so 12 s, none and 30 s become 30 s, 12 s, none.
    std::stable_sort(windows.begin(), windows.end(), [](const ObservingWindow& a, const ObservingWindow& b) {
        if (a.ExpectedTransitTime.has_value() != b.ExpectedTransitTime.has_value())
            return a.ExpectedTransitTime.has_value();
        if (a.ExpectedTransitTime && *a.ExpectedTransitTime != *b.ExpectedTransitTime)
            return *a.ExpectedTransitTime > *b.ExpectedTransitTime;
        return a.Best < b.Best;
    });
    return windows;
}

} // namespace Planner
