#include "engine/ShadowHeight.h"

#include "engine/AngleHelpers.h"
#include "engine/Constants.h"
#include "engine/RuntimeError.h"
#include "engine/Ephemerides.h"
#include "engine/Trig.h"

#include <cmath>

namespace Rechn {

namespace {

constexpr double DriftRate = 14.46;   // seconds of arc per second of time, times cos(declination) (header, Note 5)
constexpr double MeanDistance = 60.3; // Earth radii

// The Earth turns 360 degrees against the equinox in 86164.0905 s of UT:
// 15.0410686 seconds of arc (of right ascension) per second of time.
constexpr double SiderealRate = 1296000.0 / 86164.0905;
// Step of the difference that gives the Moon's own rate in right ascension.
constexpr double RateStepSeconds = 60.0;
constexpr double SecondsPerCentury = 86400.0 * 36525.0;

double SinDeg(double degrees) { return Sin(degrees * Deg); }
double CosDeg(double degrees) { return Cos(degrees * Deg); }

double Divide(double numerator, double denominator)
{
    if (denominator == 0)
        ThrowZeroDivide();
    return numerator / denominator;
}

// The apparent drift of the Moon across an undriven telescope, seconds of
// arc on the sky per second of time: the sky turns at the sidereal rate, the
// Moon moves eastward against it at its own rate in right ascension.
double MoonDriftRate(double T, const MoonPositionResult& moon)
{
    const MoonPositionResult later = MoonPosition(T + RateStepSeconds / SecondsPerCentury);
    double step = later.RightAscension - moon.RightAscension; // degrees
    if (step > 180)
        step -= 360;
    else if (step < -180)
        step += 360;
    const double ownRate = step * 3600.0 / RateStepSeconds;
    return (SiderealRate - ownRate) * CosDeg(moon.Declination);
}

} // namespace

// 0.00239739315508 = 1738.76 km x 206264.81 / 1.49598e11: the
// semi-diameter in seconds of arc times x (ShadowHeight.h, Note 6).
double MoonSemiDiameter(double x) { return Divide(0.00239739315508, x); }

ShadowGeometry ComputeShadowGeometry(const ObservationContext& context)
{
    const double T = JulianCenturies(context);
    const InstantEphemerides e = ComputeEphemerides(T);
    const MoonPositionResult& moon = e.Moon;
    const PhysicalEphemeridesResult& physical = e.Physical;
    const HorizontalPositionResult horizontal =
        HorizontalPosition(moon.RightAscension, moon.Declination, context.Longitude, T, context);

    ShadowGeometry g;
    g.Declination = moon.Declination;
    g.AxisPositionAngle = physical.AxisPositionAngleRadians / Deg;
    g.LibrationLongitude = physical.LibrationLongitudeRadians / Deg;
    g.LibrationLatitude = physical.LibrationLatitudeRadians / Deg;
    g.TerminatorLongitude = physical.TerminatorLongitudeRadians / Deg;
    g.SunSelenographicLatitude = physical.SunSelenographicLatitudeRadians / Deg;
    g.Altitude = horizontal.Altitude;
    g.SemiDiameterArcseconds = MoonSemiDiameter(moon.Distance * EarthRadiusKm / MetresPerAu);
    g.MoonAge = MoonAge(context);
    g.SubsolarLongitude = physical.SubsolarLongitudeRadians / Deg;
    // From the observer on a spherical Earth, Earth radii (the cosine rule
    // with the geocentric zenith distance).
    const double toObserver =
        std::sqrt(moon.Distance * moon.Distance - 2.0 * moon.Distance * SinDeg(horizontal.Altitude) + 1.0);
    g.DistanceKm = toObserver * EarthRadiusKm;
    g.DriftRate = MoonDriftRate(T, moon);
    return g;
}

ShadowHeightSteps ShadowHeightIntermediates(double t, double beta, double lambda, const ShadowGeometry& g)
{
    ShadowHeightSteps s;
    // Shadow length, seconds of arc.
    s.K = Divide(CosDeg(g.Declination) * t * DriftRate, CosDeg(g.AxisPositionAngle));
    // Position of the formation from the centre of the disc.
    s.D = lambda - g.LibrationLongitude;
    s.E = beta - g.LibrationLatitude * CosDeg(lambda);
    // Topocentric semi-diameter, seconds of arc.
    s.F = Divide(MeanDistance * g.SemiDiameterArcseconds, MeanDistance - SinDeg(g.Altitude));
    // Shift of the terminator by the Sun's selenographic latitude.
    const bool waxing = g.MoonAge < HalfSynodicMonth;
    const double magnitude = std::fabs(SinDeg(beta) * g.SunSelenographicLatitude);
    const bool positive = (g.SunSelenographicLatitude >= 0) == waxing;
    s.TerminatorShift = positive ? magnitude : -magnitude;
    // The shifted terminator and the formation's angle from it, both
    // in selenographic longitude.
    s.G = g.TerminatorLongitude + s.TerminatorShift;
    s.H = std::fabs(lambda - s.G);
    // v, w and x, radians.
    s.v = ArcSin(SinDeg(s.H) * CosDeg(s.E));
    s.w = ArcSin(Divide(s.K, CosDeg(s.D) * s.F));
    s.x = ArcSin(Cos(s.v) * s.w);
    // Height, metres.
    const double ratio = Divide(Cos(s.v - s.x), Cos(s.v));
    s.Height = std::fabs(ratio - 1.0) * LunarRadiusMetres;
    return s;
}

ShadowHeightResult ShadowHeight(double t, double beta, double lambda, const ShadowGeometry& g)
{
    const ShadowHeightSteps s = ShadowHeightIntermediates(t, beta, lambda, g);
    return {s.Height, s.TerminatorShift};
}

} // namespace Rechn
