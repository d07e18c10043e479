/*
 * Finds the selenographic point under the Sun. It forms the Sun-to-Moon vector from the geocentric
 * ecliptic positions and passes that direction through the same libration formula as the sub-Earth
 * point.
 */
#include "engine/SubsolarPoint.h"

#include "engine/AngleHelpers.h"
#include "engine/Constants.h"
#include "engine/DeltaT.h"
#include "engine/PhysicalEphemerides.h"
#include "engine/Trig.h"

#include <cmath>

namespace Rechn {

SelenographicPoint SubsolarPointOf(const LibrationTerms& terms, const MoonPositionResult& moon,
                                   const SunPositionResult& sun)
{
    const double lm = moon.EclipticLongitude * Deg, bm = moon.EclipticLatitude * Deg;
    const double ls = sun.SunLongitude * Deg, bs = sun.SunLatitude * Deg;
    // Converts the Sun's distance to Earth radii so that it can be subtracted from the Moon's
    // vector.
    const double rs = AuToEarthRadii(sun.SunDistance);
    // Moon minus Sun gives the direction from the Sun to the Moon, in the mean ecliptic of date.
    const double x = moon.Distance * Cos(bm) * Cos(lm) - rs * Cos(bs) * Cos(ls);
    const double y = moon.Distance * Cos(bm) * Sin(lm) - rs * Cos(bs) * Sin(ls);
    const double z = moon.Distance * Sin(bm) - rs * Sin(bs);
    const double longitude = ArcTan2Deg(y, x);
    const double latitude = ArcTan2Deg(z, std::sqrt(x * x + y * y));
    const Selenographic s = SelenographicPosition(terms, 0.0, longitude, latitude);
    return {s.b / Deg, s.l / Deg};
}

SelenographicPoint SubsolarPoint(double mjdUT)
{
    // A single T at TT feeds all three inputs, so librations and positions refer to the same
    // instant.
    const double T = TerrestrialCenturies(mjdUT);
    return SubsolarPointOf(PhysicalLibrationTerms(T), MoonPosition(T), SunPosition(T));
}

} // namespace Rechn
