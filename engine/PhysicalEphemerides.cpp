#include "PhysicalEphemerides.h"

#include "AngleHelpers.h"
#include "Constants.h"

#include <cmath>

namespace Rechn {

namespace {

using LD = long double;

constexpr LD rad = Deg;
constexpr LD I = 1.54242L * rad; // inclination of the mean lunar equator
constexpr LD Pi = TwoPi / 2;

// Reduction by whole turns of an angle in degrees; the sign stays.
LD ReduceDegrees(LD v) { return v - std::trunc(v / 360.0L) * 360.0L; }

struct LibrationTerms {
    LD D, M, Mp, F, Omega; // radians
    LD E, K1, K2;
    LD rho, sigma, tau; // radians
    LD epsilon;         // radians
};

LibrationTerms PhysicalLibrationTerms(double T)
{
    const LD T2 = static_cast<LD>(T) * T, T3 = T2 * T, T4 = T3 * T;
    LibrationTerms a;
    a.D = ReduceDegrees(297.8502042L + 445267.1115168L * T - 0.00163L * T2 + T3 / 545868.0L - T4 / 113065000.0L) * rad;
    a.M = ReduceDegrees(357.5291092L + 35999.0502909L * T - 0.0001536L * T2 + T3 / 24490000.0L) * rad;
    a.Mp = ReduceDegrees(134.9634114L + 477198.8676313L * T + 0.008997L * T2 + T3 / 69699.0L - T4 / 14712000.0L) * rad;
    a.F = ReduceDegrees(93.2720993L + 483202.0175273L * T - 0.0034029L * T2 - T3 / 3526000.0L + T4 / 863310000.0L) * rad;
    a.Omega = ReduceDegrees(125.044555L - 1934.1361849L * T + 0.0020762L * T2 + T3 / 467410.0L - T4 / 60616000.0L) * rad;
    a.E = 1.0L - 0.002516L * T - 0.0000074L * T2;
    a.K1 = (119.75L + 131.849L * T) * rad;
    a.K2 = (72.56L + 20.186L * T) * rad;
    a.epsilon = 0.4090928L - 0.00022696L * T;

    const LD D = a.D, M = a.M, Mp = a.Mp, F = a.F, Om = a.Omega;
    using std::cos;
    using std::sin;
    a.rho = (-0.02752L * cos(Mp) - 0.02245L * sin(F) + 0.00684L * cos(Mp - 2 * F) - 0.00293L * cos(2 * F)
             - 0.00085L * cos(2 * F - 2 * D) - 0.00054L * cos(Mp - 2 * D) - 0.00020L * sin(Mp + F)
             - 0.00020L * cos(Mp + 2 * F) - 0.00020L * cos(Mp - F) + 0.00014L * cos(Mp + 2 * F - 2 * D))
            * rad;
    a.sigma = (-0.02816L * sin(Mp) + 0.02244L * cos(F) - 0.00682L * sin(Mp - 2 * F) - 0.00279L * sin(2 * F)
               - 0.00083L * sin(2 * F - 2 * D) + 0.00069L * sin(Mp - 2 * D) + 0.00040L * cos(Mp + F)
               - 0.00025L * sin(2 * Mp) - 0.00023L * sin(Mp + 2 * F) + 0.00020L * cos(Mp - F)
               + 0.00019L * sin(Mp - F) + 0.00013L * sin(Mp + 2 * F - 2 * D) - 0.00010L * cos(Mp - 3 * F))
              * rad;
    a.tau = (0.02520L * a.E * sin(M) + 0.00473L * sin(2 * Mp - 2 * F) - 0.00467L * sin(Mp) + 0.00396L * sin(a.K1)
             + 0.00276L * sin(2 * Mp - 2 * D) + 0.00196L * sin(Om) - 0.00183L * cos(Mp - F)
             + 0.00115L * sin(Mp - 2 * D) - 0.00096L * sin(Mp - D) + 0.00046L * sin(2 * F - 2 * D)
             - 0.00039L * sin(Mp - F) - 0.00032L * sin(Mp - M - D) + 0.00027L * sin(2 * Mp - M - 2 * D)
             + 0.00023L * sin(a.K2) - 0.00014L * sin(2 * D) + 0.00014L * cos(2 * Mp - 2 * F)
             - 0.00012L * sin(Mp - 2 * F) - 0.00012L * sin(2 * Mp) + 0.00011L * sin(2 * Mp - 2 * M - 2 * D))
            * rad;
    return a;
}

struct Selenographic {
    LD A, l, b; // radians
};

// Selenographic position of the direction (longitude, latitude), degrees.
Selenographic SelenographicPosition(const LibrationTerms& a, LD psiPrime, LD longitude, LD latitude)
{
    const LD W = longitude * rad - psiPrime - a.Omega;
    const LD Bp = latitude * rad;
    Selenographic s;
    s.A = rad * ArcTan2Deg(static_cast<double>(std::sin(W) * std::cos(Bp) * std::cos(I) - std::sin(Bp) * std::sin(I)),
                           static_cast<double>(std::cos(W) * std::cos(Bp)));
    const LD lp = s.A - a.F;
    const LD bp = ArcSin(static_cast<double>(-std::sin(W) * std::cos(Bp) * std::sin(I) - std::sin(Bp) * std::cos(I)));
    LD l = (a.rho * std::cos(s.A) + a.sigma * std::sin(s.A)) * std::tan(bp) + (lp - a.tau);
    while (l > Pi)
        l -= TwoPi;
    while (l <= -Pi)
        l += TwoPi;
    s.l = l;
    s.b = a.sigma * std::cos(s.A) + bp - a.rho * std::sin(s.A);
    return s;
}

} // namespace

double AuToEarthRadii(double au)
{
    return static_cast<double>(au * static_cast<LD>(MetresPerAu) / (static_cast<LD>(EarthRadiusKm) * 1000.0L));
}

PhysicalEphemeridesResult PhysicalEphemerides(double T, double moonLongitude, double moonLatitude,
                                              double moonDistance, double rightAscension, double sunLongitude,
                                              double sunDistanceEarthRadii, double nutationInLongitude)
{
    const LibrationTerms a = PhysicalLibrationTerms(T);
    // The nutation arrives in radians and is multiplied by rad once more.
    const LD psiPrime = nutationInLongitude * rad;

    PhysicalEphemeridesResult result;
    const Selenographic earth = SelenographicPosition(a, psiPrime, moonLongitude, moonLatitude);
    result.LibrationLongitude = static_cast<double>(earth.l);
    result.LibrationLatitude = static_cast<double>(earth.b);

    // Position angle of the axis.
    const LD V = a.sigma / std::sin(I) + (a.Omega + psiPrime);
    const LD X = std::sin(I + a.rho) * std::sin(V);
    const LD Y = std::sin(I + a.rho) * std::cos(V) * std::cos(a.epsilon) - std::cos(I + a.rho) * std::sin(a.epsilon);
    const LD omega = rad * ArcTan2Deg(static_cast<double>(X), static_cast<double>(Y));
    LD P = ArcSin(static_cast<double>(std::sqrt(X * X + Y * Y) * std::cos(rightAscension * rad - omega)
                                      / std::cos(static_cast<LD>(result.LibrationLatitude))));
    if (P < 0)
        P += TwoPi;
    result.AxisPositionAngle = static_cast<double>(P);

    // The Sun: the heliocentric direction of the Moon.
    const LD sunDirectionLongitude = sunLongitude + 180.0L;
    const LD sunDirectionLatitude = moonLatitude * static_cast<LD>(moonDistance) / sunDistanceEarthRadii;
    const Selenographic sun = SelenographicPosition(a, psiPrime, sunDirectionLongitude, sunDirectionLatitude);
    result.SunSelenographicLatitude = static_cast<double>(sun.b);

    // The terminator on the hemisphere facing the Earth.
    const LD l0 = static_cast<double>(sun.l);
    result.TerminatorLongitude = static_cast<double>(l0 >= 0 ? l0 - Pi / 2 : l0 + Pi / 2);
    return result;
}

} // namespace Rechn
