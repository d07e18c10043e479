/*
 * Takes the Moon's geocentric position at the context's T, turns it into altitude and azimuth,
 * then shifts only the altitude by the parallax of a spherical Earth.
 */
#include "engine/MoonTopocentric.h"

#include "engine/AngleHelpers.h"
#include "engine/Constants.h"
#include "engine/MoonPosition.h"
#include "engine/Trig.h"

#include <cmath>

namespace Rechn {

double TopocentricAltitude(double h, double r)
{
    // The observer sits one Earth radius up from the centre; for h = 0 and r = 60 this gives
    // atan2(-1, 60), about -0.95 degree.
    return ArcTan2Deg(r * Sin(h * Deg) - 1.0, r * Cos(h * Deg));
}

MoonTopocentricResult MoonTopocentric(const ObservationContext& context)
{
    const double T = JulianCenturies(context);
    const MoonPositionResult moon = MoonPosition(T);
    const HorizontalPositionResult h =
        HorizontalPosition(moon.RightAscension, moon.Declination, context.Longitude, T, context);
    MoonTopocentricResult result;
    result.GeocentricAltitude = h.Altitude;
    result.TopocentricAltitude = TopocentricAltitude(h.Altitude, moon.Distance);
    result.Azimuth = h.Azimuth;
    // The same vector as in TopocentricAltitude; its length is the observer's distance, from which
    // the apparent semi-diameter follows.
    const double x = moon.Distance * Cos(h.Altitude * Deg), y = moon.Distance * Sin(h.Altitude * Deg) - 1.0;
    result.Distance = std::sqrt(x * x + y * y);
    result.SemiDiameter = std::asin(MoonRadiusEarthRadii / result.Distance) / Deg;
    return result;
}

} // namespace Rechn
