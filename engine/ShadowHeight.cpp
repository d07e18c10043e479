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

double SinDeg(double degrees) { return Sin(degrees * Deg); }
double CosDeg(double degrees) { return Cos(degrees * Deg); }

double Divide(double numerator, double denominator)
{
    if (denominator == 0)
        ThrowZeroDivide();
    return numerator / denominator;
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
