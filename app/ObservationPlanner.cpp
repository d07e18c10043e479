#include "app/ObservationPlanner.h"

#include "engine/AngleHelpers.h"
#include "engine/Constants.h"
#include "engine/Ephemerides.h"
#include "engine/FloorDiv.h"
#include "engine/MoonTopocentric.h"
#include "engine/ObservationMinute.h"
#include "engine/GeometricShadowHeight.h"
#include "engine/RuntimeError.h"
#include "engine/ShadowHeight.h"
#include "engine/SunHorizontal.h"
#include "engine/SunOverFormation.h"
#include "engine/Trig.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Planner {

using Rechn::Deg;
using Rechn::FloorDiv;
using Rechn::MinutesPerDay;
using Rechn::ObservationContext;

namespace {

constexpr long long NodeSpacing = 60; // minutes between exact ephemerides

const double SinSunOverMin = std::sin(SunOverFormationMin * Deg);
const double SinSunOverMax = std::sin(SunOverFormationMax * Deg);
const double SinMoonMin = std::sin(MoonAltitudeMin * Deg);
const double SinSunMax = std::sin(SunAltitudeMax * Deg);

// b brought within 180 degrees of a (for interpolating angles).
double Unwrap(double a, double b) { return b + 360.0 * std::round((a - b) / 360.0); }

// The local mean sidereal time in degrees at a Modified Julian Date (UT),
// the formula of HorizontalPosition's LocalSiderealTime.
double LocalSiderealDegrees(double mjd, double longitude)
{
    const double T = (mjd - 51544.5) / 36525.0;
    const double UT = 24.0 * (mjd - std::floor(mjd));
    const double T0 = T - UT / 876600.0;
    const double gmst = 6.697374558 + 1.0027379093 * UT + (8640184.812866 + (0.093104 - 6.2e-6 * T0) * T0) * T0 / 3600.0;
    return 15.0 * gmst + longitude;
}

// The sine of the altitude of (ra, dec) for the latitude's sine and cosine.
double SinAltitude(double lstDegrees, double ra, double dec, double sinPhi, double cosPhi)
{
    const double H = (lstDegrees - ra) * Deg, d = dec * Deg;
    return sinPhi * std::sin(d) + cosPhi * std::cos(d) * std::cos(H);
}

ObservationContext AtMinute(const ObservationContext& place, long long minute)
{
    return Rechn::ContextAtMinute(place, minute);
}

} // namespace

long long NightStart(long long minute)
{
    constexpr long long noon = 12 * 60;
    return FloorDiv(minute - noon, MinutesPerDay) * MinutesPerDay + noon;
}

// ---------------------------------------------------------------- the sky

SkyScan::SkyScan(const ObservationContext& place, long long from, long long to)
    : place_(place), from_(from), to_(to)
{
    if (to < from)
        throw std::invalid_argument("SkyScan: empty stretch");
    firstNode_ = FloorDiv(from, NodeSpacing) * NodeSpacing;
    const long long lastNode = FloorDiv(to, NodeSpacing) * NodeSpacing + NodeSpacing;
    nodes_.reserve(static_cast<std::size_t>((lastNode - firstNode_) / NodeSpacing + 1));
    for (long long m = firstNode_; m <= lastNode; m += NodeSpacing) {
        const double T = (Rechn::ModifiedJulianDateOfMinute(m) - 51544.5) / 36525.0;
        const Rechn::InstantEphemerides e = Rechn::ComputeEphemerides(T);
        const Rechn::SunEquatorialResult sun = Rechn::SunEquatorial(T);
        Node n{e.Moon.RightAscension, e.Moon.Declination, e.Moon.Distance, sun.RightAscension, sun.Declination,
               e.Physical.SunSelenographicLatitudeRadians / Deg, e.Physical.SubsolarLongitudeRadians / Deg};
        if (!nodes_.empty()) {
            const Node& p = nodes_.back();
            n.MoonRa = Unwrap(p.MoonRa, n.MoonRa);
            n.SunRa = Unwrap(p.SunRa, n.SunRa);
            n.SubsolarLongitude = Unwrap(p.SubsolarLongitude, n.SubsolarLongitude);
        }
        nodes_.push_back(n);
    }
    steps_.reserve(static_cast<std::size_t>((to - from) / ScanStep + 1));
    for (long long m = from; m <= to; m += ScanStep)
        steps_.push_back(At(m));
}

SkySample SkyScan::At(long long minute) const
{
    const long long offset = std::clamp(minute, from_, to_) - firstNode_;
    const std::size_t i = static_cast<std::size_t>(offset / NodeSpacing);
    const double f = static_cast<double>(offset % NodeSpacing) / NodeSpacing;
    const Node& a = nodes_[i];
    const Node& b = nodes_[i + 1];
    const auto mix = [f](double u, double v) { return u + (v - u) * f; };

    const double lst = LocalSiderealDegrees(Rechn::ModifiedJulianDateOfMinute(minute), place_.Longitude);
    const double sinPhi = std::sin(place_.Latitude * Deg), cosPhi = std::cos(place_.Latitude * Deg);
    SkySample s;
    s.SunAltitude = std::asin(SinAltitude(lst, mix(a.SunRa, b.SunRa), mix(a.SunDec, b.SunDec), sinPhi, cosPhi)) / Deg;
    const double moonGeocentric =
        std::asin(SinAltitude(lst, mix(a.MoonRa, b.MoonRa), mix(a.MoonDec, b.MoonDec), sinPhi, cosPhi)) / Deg;
    s.MoonAltitude = Rechn::TopocentricAltitude(moonGeocentric, mix(a.MoonDistance, b.MoonDistance));
    s.SubsolarLatitude = mix(a.SubsolarLatitude, b.SubsolarLatitude);
    s.SubsolarLongitude = mix(a.SubsolarLongitude, b.SubsolarLongitude);
    const double b0 = s.SubsolarLatitude * Deg, l0 = s.SubsolarLongitude * Deg;
    s.SunX = std::cos(b0) * std::cos(l0);
    s.SunY = std::cos(b0) * std::sin(l0);
    s.SunZ = std::sin(b0);
    return s;
}

// ---------------------------------------------------------------- one formation

FormationGeometry::FormationGeometry(const PlannedFormation& f)
    : X(std::cos(f.Latitude * Deg) * std::cos(f.Longitude * Deg)),
      Y(std::cos(f.Latitude * Deg) * std::sin(f.Longitude * Deg)), Z(std::sin(f.Latitude * Deg))
{
}

double FormationGeometry::SunAltitudeOver(const SkySample& s) const
{
    return std::asin(std::clamp(X * s.SunX + Y * s.SunY + Z * s.SunZ, -1.0, 1.0)) / Deg;
}

bool FormationGeometry::Measurable(const SkySample& s) const
{
    if (s.SunAltitude > SunAltitudeMax || s.MoonAltitude < MoonAltitudeMin)
        return false;
    const double sinH = X * s.SunX + Y * s.SunY + Z * s.SunZ;
    return sinH >= SinSunOverMin && sinH <= SinSunOverMax;
}

std::optional<double> ExpectedTransitTime(const ObservationContext& place, long long minute,
                                          const PlannedFormation& formation)
{
    if (!formation.HeightMetres || *formation.HeightMetres <= 0)
        return std::nullopt;
    // The forward direction of the geometric height: the transit time the
    // catalogued height shows at that minute. A shadow that cannot be timed
    // (in darkness, beyond the limb, running north-south) has none.
    try {
        const Rechn::ShadowGeometry g = Rechn::ComputeShadowGeometry(AtMinute(place, minute));
        const double t = Rechn::ShadowTransitTime(*formation.HeightMetres, formation.Latitude, formation.Longitude, g);
        if (!std::isfinite(t) || t <= 0)
            return std::nullopt;
        return t;
    } catch (const Rechn::RuntimeError&) {
        return std::nullopt;
    }
}

namespace {

ObservingWindow MakeWindow(const ObservationContext& place, const SkyScan& scan, const PlannedFormation& formation,
                           long long from, long long to)
{
    ObservingWindow w;
    w.Formation = formation.Name;
    w.From = from;
    w.To = to;
    // The highest Moon: the best step, then the minutes around it.
    long long best = from;
    double bestAltitude = -1e9;
    const auto consider = [&](long long m) {
        const double a = scan.At(m).MoonAltitude;
        if (a > bestAltitude) {
            bestAltitude = a;
            best = m;
        }
    };
    const long long firstStep = scan.From() + (from - scan.From() + ScanStep - 1) / ScanStep * ScanStep;
    consider(from);
    consider(to);
    for (long long m = firstStep; m <= to; m += ScanStep)
        consider(m);
    const long long coarse = best;
    for (long long m = std::max(from, coarse - ScanStep + 1); m <= std::min(to, coarse + ScanStep - 1); ++m)
        consider(m);
    w.Best = best;
    w.BestJulianDate = Rechn::ModifiedJulianDateOfMinute(best) + 2400000.5;

    // Exact values at the best time.
    const ObservationContext at = AtMinute(place, best);
    const Rechn::InstantEphemerides e = Rechn::ComputeEphemerides(Rechn::JulianCenturies(at));
    const double b0 = e.Physical.SunSelenographicLatitudeRadians / Deg, l0 = e.Physical.SubsolarLongitudeRadians / Deg;
    w.SunAltitudeOverFormation = Rechn::SunAltitudeOverPosition(b0, l0, formation.Latitude, formation.Longitude);
    w.Morning = Rechn::SunRisingOverPosition(l0, formation.Longitude);
    w.MoonAltitude = Rechn::MoonTopocentric(at).TopocentricAltitude;
    w.SunAltitude = Rechn::SunHorizontalPosition(at).Altitude;
    w.ExpectedTransitTime = ExpectedTransitTime(place, best, formation);
    return w;
}

} // namespace

std::vector<ObservingWindow> WindowsInScan(const ObservationContext& place, const SkyScan& scan,
                                           const PlannedFormation& formation)
{
    const FormationGeometry geometry(formation);
    const std::vector<SkySample>& steps = scan.Steps();
    const auto measurable = [&](long long m) { return geometry.Measurable(scan.At(m)); };
    std::vector<ObservingWindow> windows;
    long long start = -1; // first minute of the open window
    bool inside = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const long long m = scan.From() + static_cast<long long>(i) * ScanStep;
        const bool ok = geometry.Measurable(steps[i]);
        if (ok && !inside) {
            if (i == 0) {
                start = m;
            } else { // the first measurable minute after the previous step
                long long a = m - ScanStep, b = m;
                while (b - a > 1) {
                    const long long mid = a + (b - a) / 2;
                    (measurable(mid) ? b : a) = mid;
                }
                start = b;
            }
            inside = true;
        } else if (!ok && inside) { // the last measurable minute before this step
            long long a = m - ScanStep, b = m;
            while (b - a > 1) {
                const long long mid = a + (b - a) / 2;
                (measurable(mid) ? a : b) = mid;
            }
            windows.push_back(MakeWindow(place, scan, formation, start, a));
            inside = false;
        }
    }
    if (inside)
        windows.push_back(MakeWindow(place, scan, formation, start, scan.From() + (static_cast<long long>(steps.size()) - 1) * ScanStep));
    return windows;
}

std::vector<ObservingWindow> PlanFormation(const ObservationContext& place, const PlannedFormation& formation,
                                           long long start, int nights)
{
    nights = std::clamp(nights, 1, MaxNights);
    const long long first = NightStart(start);
    std::vector<ObservingWindow> windows;
    for (int n = 0; n < nights; ++n) {
        // One night at a time: a window ends at the noon that ends its night.
        const long long from = first + n * MinutesPerDay;
        const SkyScan scan(place, from, from + MinutesPerDay - ScanStep);
        for (ObservingWindow& w : WindowsInScan(place, scan, formation))
            windows.push_back(std::move(w));
    }
    return windows;
}

std::vector<ObservingWindow> PlanTonight(const ObservationContext& place,
                                         const std::vector<PlannedFormation>& formations, long long start)
{
    const long long from = NightStart(start);
    const SkyScan scan(place, from, from + MinutesPerDay - ScanStep);
    // Steps where the observer's conditions hold: the formations need only
    // be looked at there.
    bool anyDark = false;
    for (const SkySample& s : scan.Steps())
        anyDark = anyDark || (s.SunAltitude <= SunAltitudeMax && s.MoonAltitude >= MoonAltitudeMin);
    std::vector<ObservingWindow> windows;
    if (!anyDark)
        return windows;
    for (const PlannedFormation& f : formations)
        for (ObservingWindow& w : WindowsInScan(place, scan, f))
            windows.push_back(std::move(w));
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
