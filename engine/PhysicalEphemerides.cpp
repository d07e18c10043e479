#include "engine/PhysicalEphemerides.h"

#include "engine/LunarFrame.h"
#include "engine/Constants.h"
#include "engine/Trig.h"

#include <cmath>

namespace Rechn {

namespace {
constexpr double rad = Deg;
constexpr double Pi = TwoPi / 2;
} // namespace

double AuToEarthRadii(double au)
{
    return au * MetresPerAu / (EarthRadiusKm * 1000.0);
}

PhysicalEphemeridesResult PhysicalEphemerides(double T, double moonLongitude, double moonLatitude,
                                              double moonDistance, double rightAscension, double sunLongitude,
                                              double sunDistanceEarthRadii, double nutationInLongitude)
{
    const LibrationTerms a = PhysicalLibrationTerms(T);
    // The nutation arrives in radians and is multiplied by rad once more:
    // the longitudes carry no nutation (see the header, note 3).
    const double psiPrime = nutationInLongitude * rad;

    PhysicalEphemeridesResult result;
    const Selenographic earth = SelenographicPosition(a, psiPrime, moonLongitude, moonLatitude);
    result.LibrationLongitudeRadians = earth.l;
    result.LibrationLatitudeRadians = earth.b;

    // Position angle of the axis.
    result.AxisPositionAngleRadians =
        AxisPositionAngle(a, psiPrime, rightAscension, result.LibrationLatitudeRadians);

    // The Sun: the heliocentric direction of the Moon.
    const double sunDirectionLongitude = sunLongitude + 180.0;
    const double sunDirectionLatitude = moonLatitude * moonDistance / sunDistanceEarthRadii;
    const Selenographic sun = SelenographicPosition(a, psiPrime, sunDirectionLongitude, sunDirectionLatitude);
    result.SunSelenographicLatitudeRadians = sun.b;

    // The terminator on the hemisphere facing the Earth.
    const double l0 = sun.l;
    result.SubsolarLongitudeRadians = l0;
    result.TerminatorLongitudeRadians = l0 >= 0 ? l0 - Pi / 2 : l0 + Pi / 2;
    return result;
}

} // namespace Rechn
