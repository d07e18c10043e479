/*
 * Gives the apparent topocentric right ascension and declination of the Moon's centre and of a
 * point offset from it. PointingAtFormation turns a selenographic point into east/north offsets
 * and passes them to PointingAt. PointingAt takes ObserverGeometryAt's mean place of date, moves
 * it to the true equator with a shortened nutation, then projects the offsets off the tangent
 * plane.
 */
#include "engine/SkyPointing.h"

#include "engine/Constants.h"
#include "engine/DeltaT.h"
#include "engine/MoonSkyGeometry.h"
#include "engine/MoonSkyProjection.h"
#include "engine/ObserverGeometry.h"

#include <cmath>

namespace Rechn {

namespace {

// Nutation in longitude and obliquity, and the true obliquity (the mean obliquity plus the
// nutation in obliquity), all in radians.
struct Nutation {
    double Longitude = 0.0; // delta psi, radians
    double Obliquity = 0.0; // delta epsilon, radians
    double TrueObliquity = 0.0; // radians
};

// Meeus (22.A) shortened: the terms in Omega, 2L, 2L' and 2 Omega.
Nutation NutationAt(double T)
{
    const double omega = (125.04452 - 1934.136261 * T) * Deg;
    const double sunL = (280.4665 + 36000.7698 * T) * Deg;
    const double moonL = (218.3165 + 481267.8813 * T) * Deg;
    Nutation n;
    n.Longitude = (-17.20 * std::sin(omega) - 1.32 * std::sin(2 * sunL) - 0.23 * std::sin(2 * moonL) +
                   0.21 * std::sin(2 * omega)) /
                  ArcsecondsPerRadian;
    n.Obliquity = (9.20 * std::cos(omega) + 0.57 * std::cos(2 * sunL) + 0.10 * std::cos(2 * moonL) -
                   0.09 * std::cos(2 * omega)) /
                  ArcsecondsPerRadian;
    // The mean obliquity in seconds of arc, a cubic in T; NutationAt is given T in Terrestrial
    // Time centuries.
    const double meanObliquityArcsec = 84381.448 - 46.8150 * T - 0.00059 * T * T + 0.001813 * T * T * T;
    n.TrueObliquity = meanObliquityArcsec / ArcsecondsPerRadian + n.Obliquity;
    return n;
}

double Hours(double radians)
{
    // fmod keeps the sign of a negative angle, so 24 is added: -0.1 rad is -0.382 h, which gives
    // 23.618 h, within [0, 24).
    double h = std::fmod(radians / Deg / 15.0, 24.0);
    return h < 0 ? h + 24.0 : h;
}

} // namespace

SkyPointing PointingAt(double latitude, double longitude, double mjdUT, double eastArcsec, double northArcsec)
{
    const ObserverGeometry g = ObserverGeometryAt(latitude, longitude, mjdUT);
    // ObserverGeometryAt takes the UT date, but the nutation is evaluated at TT centuries through
    // TerrestrialCenturies.
    const Nutation n = NutationAt(TerrestrialCenturies(mjdUT));

    // Mean to true equator and equinox of date (Meeus 23.1).
    const double a = g.RightAscension * Deg;
    const double d = g.Declination * Deg;
    const double e = n.TrueObliquity;
    const double alpha = a + (std::cos(e) + std::sin(e) * std::sin(a) * std::tan(d)) * n.Longitude -
                         std::cos(a) * std::tan(d) * n.Obliquity;
    const double delta = d + std::sin(e) * std::cos(a) * n.Longitude + std::sin(a) * n.Obliquity;

    // Standard coordinates to the sphere (eraTpsts).
    const double xi = eastArcsec / ArcsecondsPerRadian;
    const double eta = northArcsec / ArcsecondsPerRadian;
    const double sd = std::sin(delta);
    const double cd = std::cos(delta);
    // The inverse gnomonic projection: atan2 keeps the right quadrant, and no offset needs a
    // small-angle approximation.
    const double denominator = cd - eta * sd;
    const double pointAlpha = alpha + std::atan2(xi, denominator);
    const double pointDelta = std::atan2(sd + eta * cd, std::sqrt(xi * xi + denominator * denominator));

    SkyPointing p;
    // The horizon test uses the Moon's centre, so an offset point just below the horizon still
    // reports Ok.
    p.Status = g.Altitude < 0.0 ? PointingStatus::BelowHorizon : PointingStatus::Ok;
    p.RightAscensionHours = Hours(pointAlpha);
    p.DeclinationDegrees = pointDelta / Deg;
    p.CentreRightAscensionHours = Hours(alpha);
    p.CentreDeclinationDegrees = delta / Deg;
    return p;
}

SkyPointing PointingAtFormation(double latitude, double longitude, double mjdUT, double selenographicLatitude,
                                double selenographicLongitude)
{
    const SkyPointResult point = SelenographicToSky(selenographicLatitude, selenographicLongitude,
                                                    MoonSkyGeometryAt(latitude, longitude, mjdUT));
    SkyPointing p = PointingAt(latitude, longitude, mjdUT, point.Offset.East, point.Offset.North);
    // BehindLimb is set only over Ok, so BelowHorizon wins; the offsets of a hidden point still
    // give a place.
    if (p.Status == PointingStatus::Ok && point.Status != MoonSkyStatus::Ok)
        p.Status = PointingStatus::BehindLimb;
    return p;
}

} // namespace Rechn
