// TopocentricAltitude, MoonTopocentric: the Moon's altitude as the observer
// sees it, displaced by the parallax of its distance.
//
// TopocentricAltitude(h, r)
//   Given   h  geocentric altitude, degrees
//           r  distance from the Earth's centre, Earth radii
//   Returns the altitude seen from the surface, degrees: the direction of
//           (r cos h, r sin h - 1) in the observer's vertical plane.
//
// MoonTopocentric(context)
//   Given   context  place and time (MEZ)
//   Returns the geocentric altitude (as the reports show it), the
//           topocentric altitude, the azimuth (from the south through the
//           west), the topocentric distance (Earth radii) and semi-diameter
//           (degrees), all from MoonPosition and HorizontalPosition.
//
// Notes
//   1. A spherical Earth of radius 6378.169 km: the flattening moves the
//      Moon by at most 0.02 degree at mid latitudes.
//   2. The parallax is 0.95 degree in the horizon at the mean distance and
//      0 at the zenith; the formula is exact for the sphere (tested against
//      the vector difference in tests/engine).
#pragma once

#include "ObservationContext.h"

namespace Rechn {

double TopocentricAltitude(double geocentricAltitude, double distanceEarthRadii);

struct MoonTopocentricResult {
    double GeocentricAltitude = 0.0;  // degrees
    double TopocentricAltitude = 0.0; // degrees
    double Azimuth = 0.0;             // degrees, south 0, west 90
    double Distance = 0.0;            // Earth radii, from the observer
    double SemiDiameter = 0.0;        // degrees, as seen by the observer
};

MoonTopocentricResult MoonTopocentric(const ObservationContext& context);

// The Moon's radius in Earth radii (1738 km / 6378.169 km).
inline constexpr double MoonRadiusEarthRadii = 1738.0 / 6378.169;

} // namespace Rechn
