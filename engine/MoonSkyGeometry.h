// MoonSkyGeometryAt: what drawing and measuring the Moon on a picture needs
// of one instant and place: the sub-Earth point seen by the observer, the
// axis position angle, the distance and the subsolar point.
//
// MoonSkyGeometryAt(latitude, longitude, mjdUT)
//   Given:     latitude, longitude  the observer's place, degrees (east
//                                   positive)
//              mjdUT                Modified Julian Date in UT
//   Returned:  MoonSkyGeometry, angles in degrees, DistanceKm from the
//              observer to the Moon's centre
// MoonSkyGeometryAt(context)
//   The same for the context's place and minute (its zone).
//
// Notes:
//   1. The observer's own view (ObserverGeometryAt): the topocentric
//      librations as the sub-Earth point, the topocentric axis angle and
//      distance, the exact subsolar point. Against NASA SVS 2020 and ERFA
//      (tests/engine/test_observer_geometry.cpp): sub-observer point within
//      0.0072 degree, axis angle 0.0069 degree, subsolar point 0.0061
//      degree; 0.0072 degree moves a point at the centre of the disc by
//      0.12" against the limb.
//   2. Longitudes are selenographic, east positive; latitudes north positive.
#pragma once

#include "engine/ObservationContext.h"

namespace Rechn {

struct MoonSkyGeometry {
    double SubEarthLatitude = 0.0;  // degrees
    double SubEarthLongitude = 0.0; // degrees
    double AxisPositionAngle = 0.0; // degrees, from celestial north through east
    double DistanceKm = 384400.0;   // from the observer to the Moon's centre
    double SubsolarLatitude = 0.0;  // degrees
    double SubsolarLongitude = 0.0; // degrees
};

MoonSkyGeometry MoonSkyGeometryAt(double latitude, double longitude, double mjdUT);
MoonSkyGeometry MoonSkyGeometryAt(const ObservationContext& context);

} // namespace Rechn
