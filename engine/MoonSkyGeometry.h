// MoonSkyGeometryAt: what drawing and measuring the Moon on a picture needs
// of one instant and place: the sub-Earth point seen by the observer, the
// axis position angle, the distance and the subsolar point.
//
// MoonSkyGeometryAt(context)
//   Given:     context   date, time (with its zone) and place of the
//                        observation
//   Returned:  MoonSkyGeometry, angles in degrees, DistanceKm from the
//              observer to the Moon's centre
//
// Notes:
//   1. The sub-Earth point and the axis angle are those of ComputeShadowGeometry;
//      the distance is the observer's (the parallax is applied), the
//      subsolar point that of the physical ephemerides. See ShadowHeight.h
//      and PhysicalEphemerides.h for their accuracy against NASA SVS 2020.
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

MoonSkyGeometry MoonSkyGeometryAt(const ObservationContext& context);

} // namespace Rechn
