/*
 * Both overloads compute the observer's ObserverGeometry, from a place and UT date or from a
 * context, and FromObserver copies the sub-observer point, axis angle, distance and the subsolar
 * latitude and longitude into a MoonSkyGeometry.
 */
#include "engine/MoonSkyGeometry.h"

#include "engine/ObserverGeometry.h"

namespace Rechn {

namespace {

MoonSkyGeometry FromObserver(const ObserverGeometry& g)
{
    MoonSkyGeometry m;
    m.SubEarthLatitude = g.SubObserverLatitude;
    m.SubEarthLongitude = g.SubObserverLongitude;
    m.AxisPositionAngle = g.AxisPositionAngle;
    m.DistanceKm = g.DistanceKm;
    m.SubsolarLatitude = g.Subsolar.Latitude;
    m.SubsolarLongitude = g.Subsolar.Longitude;
    return m;
}

} // namespace

MoonSkyGeometry MoonSkyGeometryAt(double latitude, double longitude, double mjdUT)
{
    return FromObserver(ObserverGeometryAt(latitude, longitude, mjdUT));
}

MoonSkyGeometry MoonSkyGeometryAt(const ObservationContext& context)
{
    return FromObserver(ObserverGeometryAt(context));
}

} // namespace Rechn
