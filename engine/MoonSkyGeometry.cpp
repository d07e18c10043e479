#include "engine/MoonSkyGeometry.h"

#include "engine/ShadowHeight.h"

namespace Rechn {

MoonSkyGeometry MoonSkyGeometryAt(const ObservationContext& context)
{
    const ShadowGeometry g = ComputeShadowGeometry(context);
    MoonSkyGeometry m;
    m.SubEarthLatitude = g.LibrationLatitude;
    m.SubEarthLongitude = g.LibrationLongitude;
    m.AxisPositionAngle = g.AxisPositionAngle;
    m.DistanceKm = g.DistanceKm;
    m.SubsolarLatitude = g.SunSelenographicLatitude;
    m.SubsolarLongitude = g.SubsolarLongitude;
    return m;
}

} // namespace Rechn
