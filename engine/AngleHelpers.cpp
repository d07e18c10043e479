/*
 * Gives the engine its angle conversions and horizon geometry. HorizontalPosition builds the local
 * sidereal time with LocalSiderealTime, then the hour angle, altitude and azimuth, using ArcSin
 * and ArcTan2Deg. MeanSiderealHours is the one sidereal polynomial that LocalSiderealTime and
 * MeanSiderealDegrees share; they differ only in how they get the UT of the day and how they
 * reduce the sum. SinAltitude serves both Altitude and HorizontalPosition.
 */
#include "engine/AngleHelpers.h"

#include "engine/Constants.h"
#include "engine/Trig.h"
#include "engine/RuntimeError.h"

#include <cmath>

namespace Rechn {

double ArcTan2Deg(double y, double x)
{
    if (x == 0 && y == 0)
        return 0.0;
    // Reduces to a ratio of at most 1 for Atan, then mirrors it: for (x, y) = (-1, 1) the ratio is
    // 1, so a = 90 - 45 = 45; x < 0 turns it into 135, and y >= 0 keeps the sign.
    const long double ax = std::fabs(x), ay = std::fabs(y);
    long double a;
    if (ax > ay)
        a = Atan(ay / ax) / Deg;
    else
        a = 90.0L - Atan(ax / ay) / Deg;
    if (x < 0)
        a = 180.0L - a;
    if (y < 0)
        a = -a;
    return static_cast<double>(a);
}

double ArcSin(double x)
{
    constexpr double roundingExcess = 1e-12;
    if (std::isnan(x) || std::fabs(x) > 1.0 + roundingExcess)
        ThrowInvalidOperation();
    // Arguments inside the rounding excess are clamped to the exact quarter turn, so 1 + 5e-13
    // gives pi/2 instead of the NaN asin would return.
    if (x >= 1.0)
        return 1.5707963267948966;
    if (x <= -1.0)
        return -1.5707963267948966;
    // arctan(x / sqrt(1 - x x)) in closed form: the library arcsine is
    // correctly rounded (ArcSin(0.5) is pi/6 to the last bit) and cheap.
    return std::asin(x);
}

namespace {

// Greenwich mean sidereal time, hours (not reduced), from the UT hours of
// the day and the centuries T0 of that day's 0 h UT.
long double MeanSiderealHours(long double UT, long double T0)
{
    return 6.697374558L + 1.0027379093L * UT + (8640184.812866L + (0.093104L - 6.2e-6L * T0) * T0) * T0 / 3600.0L;
}

// The sine of the altitude for an hour angle, declination and latitude.
double SinAltitude(long double H, long double delta, long double phi)
{
    return Sin(phi) * Sin(delta) + Cos(phi) * Cos(delta) * Cos(H);
}

} // namespace

double LocalSiderealTime(double T, double lambdaHours, const ObservationContext& context)
{
    const double mjd = ModifiedJulianDate(context.Day, context.Month, context.Year, UniversalHours(context));
    const long double UT = 24.0L * (mjd - static_cast<long long>(mjd)); // the cast cuts toward zero
    // 876600 is the hours in a Julian century (24 x 36525), so T0 is T moved back to 0 h UT of the
    // same day.
    const long double T0 = T - UT / 876600.0L;
    const long double gmst = MeanSiderealHours(UT, T0);
    const long double y = (gmst + lambdaHours) / 24.0L;
    return static_cast<double>(24.0L * (y - static_cast<long long>(y)));
}

double MeanSiderealDegrees(double mjdUT, double longitude)
{
    const long double day = std::floor(static_cast<long double>(mjdUT));
    const long double UT = 24.0L * (mjdUT - day);
    const long double T0 = (day - 51544.5L) / 36525.0L;
    const long double hours = MeanSiderealHours(UT, T0);
    const long double turns = hours / 24.0L;
    // Floor keeps the turns in [0, 1) for dates before 2000 too, unlike the truncation in
    // LocalSiderealTime; the longitude is added only after the reduction.
    return static_cast<double>(360.0L * (turns - std::floor(turns)) + longitude);
}

double Altitude(double hourAngle, double declination, double latitude)
{
    return ArcSin(SinAltitude(hourAngle * Deg, declination * Deg, latitude * Deg)) / Deg;
}

HorizontalPositionResult HorizontalPosition(double rightAscension, double declination, double longitude,
                                            double T, const ObservationContext& context)
{
    HorizontalPositionResult result;
    result.LocalSiderealTime = LocalSiderealTime(T, static_cast<double>(longitude / 15.0L), context);
    const long double H = (15.0L * result.LocalSiderealTime - rightAscension) * Deg;
    const long double phi = context.Latitude * Deg;
    const long double delta = declination * Deg;

    const double sinh = SinAltitude(H, delta, phi);
    const double h = ArcSin(sinh);
    const long double cosh = Cos(static_cast<long double>(h));
    const long double sinA = Cos(delta) * Sin(H) / cosh;
    const long double cosA = (Cos(delta) * Cos(H) * Sin(phi) - Sin(delta) * Cos(phi)) / cosh;

    long double A = ArcTan2Deg(static_cast<double>(sinA), static_cast<double>(cosA));
    if (A < 0)
        A += 360.0L;
    double azimuth = static_cast<double>(A);
    // A tiny negative A such as -1e-17, plus 360, rounds to 360.0 as a double; it is mapped to 0
    // so that the azimuth stays in [0, 360).
    if (azimuth >= 360.0)
        azimuth = 0.0;
    result.Azimuth = azimuth;
    result.Altitude = static_cast<double>(h / Deg);
    return result;
}

} // namespace Rechn
