/*
 * Computes, for one observer and instant, the Sun's geocentric altitude, the Moon's topocentric
 * altitude, its upper limb and its hour angle. The Moon and Sun positions are taken at TT and the
 * mean sidereal time at UT.
 */
#include "engine/SkySampler.h"

#include "engine/AngleHelpers.h"
#include "engine/Constants.h"
#include "engine/DeltaT.h"
#include "engine/MoonPosition.h"
#include "engine/MoonRiseSet.h"
#include "engine/MoonTopocentric.h"
#include "engine/SunHorizontal.h"
#include "engine/Trig.h"

#include <cmath>

namespace Rechn {

SkySample SampleSky(double latitude, double longitude, double mjdUT)
{
    const double T = TerrestrialCenturies(mjdUT);
    const double lst = MeanSiderealDegrees(mjdUT, longitude);
    const MoonPositionResult moon = MoonPosition(T);
    const SunEquatorialResult sun = SunEquatorial(T);

    SkySample s;
    s.SunAltitude = Altitude(lst - sun.RightAscension, sun.Declination, latitude);
    const double geocentric = Altitude(lst - moon.RightAscension, moon.Declination, latitude);
    // Parallax is applied in the vertical plane with the Moon's distance in Earth radii.
    // Subtracting 1 moves the origin up to the observer. Example: geocentric altitude 0 at
    // distance 60 gives x=60, y=-1 and a topocentric altitude of about -0.95 degree.
    const double x = moon.Distance * Cos(geocentric * Deg), y = moon.Distance * Sin(geocentric * Deg) - 1.0;
    const double distance = std::sqrt(x * x + y * y);
    s.MoonAltitude = ArcTan2Deg(y, x); // the topocentric altitude
    // The semi-diameter uses the topocentric distance, so it grows as the Moon climbs and comes
    // nearer.
    s.MoonUpperLimb = s.MoonAltitude + std::asin(MoonRadiusEarthRadii / distance) / Deg + HorizonRefraction;
    // fmod keeps the sign of its argument, so H starts in (-360, 360). One shift brings it into
    // (-180, 180]: -200 becomes 160, and 270 becomes -90.
    double H = std::fmod(lst - moon.RightAscension, 360.0);
    if (H <= -180.0)
        H += 360.0;
    if (H > 180.0)
        H -= 360.0;
    s.MoonHourAngle = H;
    return s;
}

} // namespace Rechn
