/*
 * Rotates SunPosition's ecliptic longitude and latitude into right ascension and declination by
 * the mean obliquity of date. It then passes them with the observer's context to
 * HorizontalPosition.
 */
#include "engine/SunHorizontal.h"

#include "engine/Constants.h"
#include "engine/SunPosition.h"
#include "engine/Trig.h"

#include <cmath>

namespace Rechn {

SunEquatorialResult SunEquatorial(double T)
{
    const SunPositionResult sun = SunPosition(T);
    // The polynomial is in seconds of arc times T, and dividing by 3600 gives degrees. At T = 0,
    // epsilon is 23.43929111 degrees.
    const double epsilon = (23.43929111 - (46.815 + (0.00059 - 0.001813 * T) * T) * T / 3600.0) * Deg;
    const double l = sun.SunLongitude * Deg, b = sun.SunLatitude * Deg;
    const double x = Cos(b) * Cos(l);
    // The ecliptic unit vector is rotated about the equinox (x) axis by epsilon.
    const double y = Cos(epsilon) * Cos(b) * Sin(l) - Sin(epsilon) * Sin(b);
    const double z = Sin(epsilon) * Cos(b) * Sin(l) + Cos(epsilon) * Sin(b);
    SunEquatorialResult result;
    double ra = ArcTan2Deg(y, x);
    if (ra < 0)
        ra += 360.0;
    // Adding 360 to a tiny negative angle can round to exactly 360. The value is clamped to the
    // double below 360 to keep [0, 360).
    if (ra >= 360.0)
        ra = std::nextafter(360.0, 0.0);
    result.RightAscension = ra;
    result.Declination = ArcTan2Deg(z, std::sqrt(x * x + y * y));
    return result;
}

HorizontalPositionResult SunHorizontalPosition(const ObservationContext& context)
{
    const double T = JulianCenturies(context);
    const SunEquatorialResult sun = SunEquatorial(T);
    return HorizontalPosition(sun.RightAscension, sun.Declination, context.Longitude, T, context);
}

} // namespace Rechn
