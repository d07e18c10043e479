#include "MoonPosition.h"

#include "AngleHelpers.h"
#include "Constants.h"
#include "MoonEcliptic.h"

#include <cmath>

namespace Rechn {

namespace {

struct Cartesian {
    double x, y, z;
};

Cartesian PolarToCartesian(double r, double bDeg, double aDeg)
{
    const long double b = bDeg * Deg, a = aDeg * Deg;
    return {static_cast<double>(r * std::cos(b) * std::cos(a)), static_cast<double>(r * std::cos(b) * std::sin(a)),
            static_cast<double>(r * std::sin(b))};
}

// Rotation about the x axis by the mean obliquity of date.
Cartesian EclipticToEquatorial(double T, const Cartesian& p)
{
    const long double epsilon =
        (23.43929111L - (46.815L + (0.00059L - 0.001813L * T) * T) * T / 3600.0L) * Deg;
    const long double c = std::cos(epsilon), s = std::sin(epsilon);
    return {p.x, static_cast<double>(c * p.y - s * p.z), static_cast<double>(s * p.y + c * p.z)};
}

// The nutation's fractional part keeps the sign of its argument.
long double FracSigned(long double v) { return v - std::trunc(v); }

// First-order nutation of equatorial coordinates; returns Delta psi (radians).
double NutateEquatorial(double T, Cartesian& p)
{
    constexpr long double P2 = TwoPiNutation;
    constexpr long double ARC = ArcsecondsPerRadianNutation;
    const long double ls = P2 * FracSigned(0.993133L + 99.997306L * T);
    const long double D = P2 * FracSigned(0.827362L + 1236.853087L * T);
    const long double F = P2 * FracSigned(0.259089L + 1342.227826L * T);
    const long double N = P2 * FracSigned(0.347346L - 5.372447L * T);
    const long double eps = 0.4090928L - 0.00022696L * T;

    const double dpsi = (-17.200L * std::sin(N) - 1.319L * std::sin(2 * (F - D + N)) - 0.227L * std::sin(2 * (F + N))
                         + 0.206L * std::sin(2 * N) + 0.143L * std::sin(ls))
                        / ARC;
    const double deps = (9.203L * std::cos(N) + 0.574L * std::cos(2 * (F - D + N)) + 0.098L * std::cos(2 * (F + N))
                         - 0.090L * std::cos(2 * N))
                        / ARC;

    const long double c = dpsi * std::cos(eps), s = dpsi * std::sin(eps);
    const double dx = -(c * p.y + s * p.z);
    const double dy = c * p.x - static_cast<long double>(deps) * p.z;
    const double dz = s * p.x + static_cast<long double>(deps) * p.y;
    p.x = static_cast<long double>(p.x) + dx;
    p.y = static_cast<long double>(p.y) + dy;
    p.z = static_cast<long double>(p.z) + dz;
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

    // CartesianToPolar
    const long double x = p.x, y = p.y, z = p.z;
    result.Distance = static_cast<double>(std::sqrt(x * x + y * y + z * z));
    double ra = ArcTan2Deg(p.y, p.x);
    if (ra < 0)
        ra = static_cast<double>(ra + 360.0L);
    if (ra >= 360.0)
        ra = std::nextafter(360.0, 0.0);
    result.RightAscension = ra;
    result.Declination = ArcTan2Deg(p.z, static_cast<double>(std::sqrt(x * x + y * y)));
    return result;
}

} // namespace Rechn
