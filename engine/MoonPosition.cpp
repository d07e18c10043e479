#include "engine/MoonPosition.h"

#include "engine/AngleHelpers.h"
#include "engine/Constants.h"
#include "engine/Trig.h"
#include "engine/MoonEcliptic.h"

#include <cmath>

namespace Rechn {

namespace {

struct Cartesian {
    double x, y, z;
};

Cartesian PolarToCartesian(double r, double bDeg, double aDeg)
{
    const double b = bDeg * Deg, a = aDeg * Deg;
    return {r * Cos(b) * Cos(a), r * Cos(b) * Sin(a), r * Sin(b)};
}

// Rotation about the x axis by the mean obliquity of date.
Cartesian EclipticToEquatorial(double T, const Cartesian& p)
{
    const double epsilon =
        (23.43929111 - (46.815 + (0.00059 - 0.001813 * T) * T) * T / 3600.0) * Deg;
    const double c = Cos(epsilon), s = Sin(epsilon);
    return {p.x, c * p.y - s * p.z, s * p.y + c * p.z};
}

// The nutation's fractional part keeps the sign of its argument (unlike
// Frac); the angle differs by a whole turn at most, which its sines and
// cosines do not see.
double FracSigned(double v) { return v - std::trunc(v); }

// First-order nutation of equatorial coordinates; returns Delta psi (radians).
double NutateEquatorial(double T, Cartesian& p)
{
    constexpr double P2 = TwoPi;
    constexpr double ARC = ArcsecondsPerRadianNutation;
    const double ls = P2 * FracSigned(0.993133 + 99.997306 * T);
    const double D = P2 * FracSigned(0.827362 + 1236.853087 * T);
    const double F = P2 * FracSigned(0.259089 + 1342.227826 * T);
    const double N = P2 * FracSigned(0.347346 - 5.372447 * T);
    const double eps = 0.4090928 - 0.00022696 * T;

    const double dpsi = (-17.200 * Sin(N) - 1.319 * Sin(2 * (F - D + N)) - 0.227 * Sin(2 * (F + N))
                         + 0.206 * Sin(2 * N) + 0.143 * Sin(ls))
                        / ARC;
    const double deps = (9.203 * Cos(N) + 0.574 * Cos(2 * (F - D + N)) + 0.098 * Cos(2 * (F + N))
                         - 0.090 * Cos(2 * N))
                        / ARC;

    const double c = dpsi * Cos(eps), s = dpsi * Sin(eps);
    const double dx = -(c * p.y + s * p.z);
    const double dy = c * p.x - deps * p.z;
    const double dz = s * p.x + deps * p.y;
    p.x = p.x + dx;
    p.y = p.y + dy;
    p.z = p.z + dz;
    return dpsi;
}

} // namespace

MoonPositionResult MoonPosition(double T)
{
    const MoonEclipticResult ecliptic = MoonEcliptic(T);
    MoonPositionResult result;
    result.EclipticLongitude = ecliptic.Longitude;
    result.EclipticLatitude = ecliptic.Latitude;

    Cartesian p = PolarToCartesian(ecliptic.Distance, ecliptic.Latitude, ecliptic.Longitude);
    p = EclipticToEquatorial(T, p);
    result.NutationInLongitude = NutateEquatorial(T, p);

    // Back to right ascension, declination and distance.
    const double x = p.x, y = p.y, z = p.z;
    result.Distance = std::sqrt(x * x + y * y + z * z);
    double ra = ArcTan2Deg(p.y, p.x);
    if (ra < 0)
        ra = ra + 360.0;
    if (ra >= 360.0)
        ra = std::nextafter(360.0, 0.0);
    result.RightAscension = ra;
    result.Declination = ArcTan2Deg(p.z, std::sqrt(x * x + y * y));
    return result;
}

} // namespace Rechn
