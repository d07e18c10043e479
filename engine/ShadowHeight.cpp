#include "ShadowHeight.h"

#include "AngleHelpers.h"
#include "Constants.h"
#include "Trig.h"
#include "Ephemerides.h"

#include <cmath>

namespace Rechn {

namespace {

using LD = double;

constexpr LD DriftRate = 14.46;   // seconds of arc per second of time, times cos(declination)
constexpr LD MeanDistance = 60.3; // Earth radii

LD SinDeg(LD degrees) { return Sin(degrees * Deg); }
LD CosDeg(LD degrees) { return Cos(degrees * Deg); }

double Divide(LD numerator, LD denominator)
{
    if (denominator == 0)
        ThrowZeroDivide();
    return numerator / denominator;
}

} // namespace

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
    g.AxisPositionAngle = physical.AxisPositionAngle / Deg;
    g.LibrationLongitude = physical.LibrationLongitude / Deg;
    g.LibrationLatitude = physical.LibrationLatitude / Deg;
    g.TerminatorLongitude = physical.TerminatorLongitude / Deg;
    g.SunSelenographicLatitude = physical.SunSelenographicLatitude / Deg;
    g.Altitude = horizontal.Altitude;
    g.SemiDiameter = MoonSemiDiameter(static_cast<double>(moon.Distance * static_cast<LD>(EarthRadiusKm) / MetresPerAu));
    g.MoonAge = MoonAge(context);
    return g;
}

ShadowHeightResult ShadowHeight(double t, double beta, double lambda, const ShadowGeometry& g)
{
    // 1. Shadow length, seconds of arc.
    const double K = Divide(CosDeg(g.Declination) * t * DriftRate, CosDeg(g.AxisPositionAngle));
    // 2.-3. Position of the formation from the centre of the disc.
    const double D = static_cast<LD>(lambda) - g.LibrationLongitude;
    const double E = beta - g.LibrationLatitude * CosDeg(lambda);
    // 4. Topocentric semi-diameter, seconds of arc.
    const double F = Divide(MeanDistance * g.SemiDiameter, MeanDistance - SinDeg(g.Altitude));
    // 5. Shift of the terminator by the Sun's selenographic latitude.
    const bool waxing = g.MoonAge < HalfSynodicMonth;
    const LD magnitude = std::fabs(SinDeg(beta) * g.SunSelenographicLatitude);
    const bool positive = (g.SunSelenographicLatitude >= 0) == waxing;
    ShadowHeightResult result;
    result.TerminatorShift = positive ? magnitude : -magnitude;
    // 6.-7.
    const double G = static_cast<LD>(g.TerminatorLongitude) + result.TerminatorShift;
    const double H = static_cast<LD>(G) + D >= 0 ? static_cast<double>(static_cast<LD>(G) + D)
                                                 : static_cast<double>(static_cast<LD>(G) - D);
    // 8.-10. Angles in radians.
    const double v = ArcSin(static_cast<double>(SinDeg(H) * CosDeg(E)));
    const double w = ArcSin(Divide(K, CosDeg(D) * F));
    const double x = ArcSin(static_cast<double>(Cos(static_cast<LD>(v)) * w));
    // 11. Height, metres.
    const double ratio = Divide(Cos(static_cast<LD>(v) - x), Cos(static_cast<LD>(v)));
    result.Height = static_cast<double>(std::fabs(static_cast<LD>(ratio) - 1.0) * LunarRadiusMetres);
    return result;
}

} // namespace Rechn
