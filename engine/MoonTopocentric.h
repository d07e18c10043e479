// TopocentricAltitude, MoonTopocentric: the Moon's altitude as the observer
// sees it, displaced by the parallax of its distance.
//
// TopocentricAltitude(h, r)
//   Given:
//      h   geocentric altitude, degrees
//      r   distance from the Earth's centre, Earth radii
//   Returned:
//          the altitude seen from the surface, degrees: the direction of
//          (r cos h, r sin h - 1) in the observer's vertical plane
//
// MoonTopocentric(context)
//   Given:
//      context  place (latitude, longitude, degrees) and time (MEZ)
//   Returned (MoonTopocentricResult):
//      GeocentricAltitude   degrees, as the reports show it
//      TopocentricAltitude  degrees, no refraction
//      Azimuth              degrees, from the south through the west (the
//                           geocentric one: the parallax acts in the
//                           vertical)
//      Distance             Earth radii, from the observer
//      SemiDiameter         degrees, as the observer sees it
//
// Notes:
//  1. A spherical Earth of radius 6378.169 km, the observer at its surface;
//     the parallax is 0.95 degree in the horizon at the mean distance and 0
//     at the zenith. For the sphere the formula is exact (tested against
//     the vector difference in tests/engine/test_topocentric.cpp).
//  2. Accuracy of MoonTopocentric's TopocentricAltitude (MoonPosition,
//     HorizontalPosition and the parallax together), measured against
//     libnova 0.16's complete ELP 2000-82B with ERFA's IAU 2006/2000A
//     precession-nutation and apparent sidereal time, the observer on the
//     WGS84 ellipsoid at sea level (1376 instants 1960-2025 with the Moon above -5 degrees, at
//     50.8 N, 0, 35.3 S and 67.9 N): with the reference at the same T, max
//     0.0071 degree, RMS 0.0030 (the spherical Earth and Note 2 of
//     MoonPosition); against the true sky (reference at TT = UT + Delta T)
//     max 0.0163 degree, RMS 0.0067, most of it from UT standing for TT.
//  3. MoonRadiusEarthRadii is the Moon's radius of 1738 km over the Earth's
//     6378.169 km.
#pragma once

#include "engine/Constants.h"
#include "engine/ObservationContext.h"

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
inline constexpr double MoonRadiusEarthRadii = LunarRadiusMetres / 1000.0 / EarthRadiusKm;

} // namespace Rechn
