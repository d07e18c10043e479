/*
 * Turns the geocentric lunar series position into what one observer sees. The observer's sea-level
 * vector on the ellipsoid, placed by mean sidereal time, is turned into the ecliptic and
 * subtracted from the Moon's vector. The resulting direction goes through the lunar frame routines
 * for the sub-observer point and the axis angle. The series run at TT while sidereal time uses the
 * UT date. Positions 5 s either side give the drift, and the subsolar point uses the geocentric
 * Moon.
 */
#include "engine/ObserverGeometry.h"

#include "engine/AngleHelpers.h"
#include "engine/Constants.h"
#include "engine/DeltaT.h"
#include "engine/LunarFrame.h"
#include "engine/MoonPosition.h"
#include "engine/ObservationMinute.h"
#include "engine/SubsolarPoint.h"
#include "engine/SunPosition.h"
#include "engine/Trig.h"

#include <cmath>

namespace Rechn {

namespace {

constexpr double Flattening = 1.0 / 298.257;
constexpr double DriftStepSeconds = 5.0;

struct Vector {
    double x = 0.0, y = 0.0, z = 0.0;
};

// The mean obliquity of date (IAU 1976), radians.
double MeanObliquity(double T)
{
    // The polynomial is in arcseconds. At T = 0 it gives 23.43929111 degrees, and Deg turns that
    // into radians.
    return (23.43929111 - (46.815 + (0.00059 - 0.001813 * T) * T) * T / 3600.0) * Deg;
}

// The observer's vector from the Earth's centre, Earth radii, mean equator
// and equinox of date.
Vector ObserverVector(double latitude, double longitude, double mjdUT)
{
    const double phi = latitude * Deg;
    // u is the reduced latitude, tan u = (1 - f) tan phi. rhoCos and rhoSin are the observer's
    // distances from the axis and from the equatorial plane. theta, the local sidereal angle, puts
    // x on the equinox.
    const double u = std::atan((1.0 - Flattening) * Tan(phi));
    const double rhoSin = (1.0 - Flattening) * Sin(u), rhoCos = Cos(u);
    const double theta = MeanSiderealDegrees(mjdUT, longitude) * Deg;
    return {rhoCos * Cos(theta), rhoCos * Sin(theta), rhoSin};
}

// The topocentric Moon: its vector in the mean ecliptic of date (Earth
// radii) and its right ascension and declination, degrees.
struct TopocentricMoon {
    Vector ecliptic;
    double distance = 0.0;
    double longitude = 0.0, latitude = 0.0;    // ecliptic, degrees
    double rightAscension = 0.0, declination = 0.0; // degrees
    double localSidereal = 0.0;                // degrees
};

TopocentricMoon Topocentric(const MoonPositionResult& moon, double T, double latitude, double longitude, double mjdUT)
{
    const double eps = MeanObliquity(T);
    const double lm = moon.EclipticLongitude * Deg, bm = moon.EclipticLatitude * Deg;
    const Vector m{moon.Distance * Cos(bm) * Cos(lm), moon.Distance * Cos(bm) * Sin(lm), moon.Distance * Sin(bm)};
    const Vector o = ObserverVector(latitude, longitude, mjdUT);
    // The observer into the ecliptic: a turn about the equinox by eps.
    const Vector oe{o.x, Cos(eps) * o.y + Sin(eps) * o.z, -Sin(eps) * o.y + Cos(eps) * o.z};
    TopocentricMoon t;
    t.ecliptic = {m.x - oe.x, m.y - oe.y, m.z - oe.z};
    const Vector& v = t.ecliptic;
    t.distance = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    t.longitude = ArcTan2Deg(v.y, v.x);
    t.latitude = ArcTan2Deg(v.z, std::sqrt(v.x * v.x + v.y * v.y));
    // The opposite turn takes the vector back to the equator for right ascension and declination.
    const Vector q{v.x, Cos(eps) * v.y - Sin(eps) * v.z, Sin(eps) * v.y + Cos(eps) * v.z};
    double ra = ArcTan2Deg(q.y, q.x);
    // A negative arctangent is moved up by 360 degrees.
    if (ra < 0)
        ra += 360.0;
    t.rightAscension = ra;
    t.declination = ArcTan2Deg(q.z, std::sqrt(q.x * q.x + q.y * q.y));
    t.localSidereal = MeanSiderealDegrees(mjdUT, longitude);
    return t;
}

TopocentricMoon TopocentricAt(double latitude, double longitude, double mjdUT)
{
    const double T = TerrestrialCenturies(mjdUT);
    return Topocentric(MoonPosition(T), T, latitude, longitude, mjdUT);
}

double Wrap180(double degrees)
{
    // Maps a difference to (-180, 180], so a right ascension crossing 360 between the two samples
    // gives -0.1 rather than 359.9. fmod keeps the sign, so -190 becomes 170.
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180.0)
        degrees -= 360.0;
    if (degrees <= -180.0)
        degrees += 360.0;
    return degrees;
}

} // namespace

ObserverGeometry ObserverGeometryAt(double latitude, double longitude, double mjdUT)
{
    const double T = TerrestrialCenturies(mjdUT);
    const MoonPositionResult moon = MoonPosition(T);
    const LibrationTerms terms = PhysicalLibrationTerms(T);
    const TopocentricMoon t = Topocentric(moon, T, latitude, longitude, mjdUT);
    // The nutation term is 0 because the topocentric longitude and latitude are of the mean
    // equinox of date.
    const Selenographic facing = SelenographicPosition(terms, 0.0, t.longitude, t.latitude);

    ObserverGeometry g;
    g.SubObserverLatitude = facing.b / Deg;
    g.SubObserverLongitude = facing.l / Deg;
    g.AxisPositionAngle = AxisPositionAngle(terms, 0.0, t.rightAscension, facing.b) / Deg;
    g.DistanceKm = t.distance * EarthRadiusKm;
    g.RightAscension = t.rightAscension;
    g.Declination = t.declination;
    g.Altitude = Altitude(t.localSidereal - t.rightAscension, t.declination, latitude);

    // The drift: the topocentric hour angle 5 s before and after.
    const double step = DriftStepSeconds / 86400.0;
    const TopocentricMoon before = TopocentricAt(latitude, longitude, mjdUT - step);
    const TopocentricMoon after = TopocentricAt(latitude, longitude, mjdUT + step);
    // The hour angle is sidereal time less right ascension. Worked: a change of 0.0403 degree over
    // the 10 s gives 0.0403 * 3600 / 10 = 14.5 arcseconds per second, halved at declination 60.
    const double change = Wrap180((after.localSidereal - after.rightAscension)
                                  - (before.localSidereal - before.rightAscension));
    g.DriftRate = change * 3600.0 / (2.0 * DriftStepSeconds) * Cos(t.declination * Deg);

    g.Subsolar = SubsolarPointOf(terms, moon, SunPosition(T));
    return g;
}

ObserverGeometry ObserverGeometryAt(const ObservationContext& context)
{
    return ObserverGeometryAt(context.Latitude, context.Longitude, ModifiedJulianDateOfMinute(MinuteOfContext(context)));
}

} // namespace Rechn
