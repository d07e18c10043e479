/*
 * Computes the Moon, then the Sun, then the physical ephemerides, which take results from both, so
 * the three calls keep this order.
 */
#include "engine/Ephemerides.h"

namespace Rechn {

InstantEphemerides ComputeEphemerides(double T)
{
    InstantEphemerides e;
    e.Moon = MoonPosition(T);
    e.Sun = SunPosition(T);
    e.Physical = PhysicalEphemerides(T, e.Moon.EclipticLongitude, e.Moon.EclipticLatitude, e.Moon.Distance,
                                     e.Moon.RightAscension, e.Sun.SunLongitude, AuToEarthRadii(e.Sun.SunDistance),
                                     e.Moon.NutationInLongitude);
    return e;
}

} // namespace Rechn
