// TerminatorCurve: the selenographic points over which the Sun stands at a
// given altitude, a closed small circle around the subsolar point.
//
// TerminatorCurve(sunAltitude, subsolarLatitude, subsolarLongitude, points)
//   Given:     sunAltitude   degrees: 0 for the Sun's centre on the
//                            horizon, TerminatorUpperLimbAltitude for its
//                            upper limb just gone
//              subsolarLatitude, subsolarLongitude  degrees
//              points        how many points on the circle (>= 3)
//   Returned:  the points in order around the circle, latitude and
//              longitude in degrees (longitude in (-180, 180]); empty for
//              fewer than 3 points or an altitude outside (-90, 90)
//
// Notes:
//   1. The circle is sin(altitude) = u . s for the unit vectors u of the
//      sphere, s the direction to the subsolar point: the Sun's altitude of
//      SunAltitudeOverPosition, with the same limits (a sphere, no relief).
//   2. Between the two curves lies the band where only a peak can still (or
//      already) catch the Sun's upper limb.
//   3. Accuracy: each point's Sun altitude (SunAltitudeOverPosition) equals
//      the asked one to 1e-12 degree; the curve is as good as the subsolar
//      point (0.17 degree in longitude against NASA SVS 2020).
#pragma once

#include "engine/MapGeometry.h"

#include <vector>

namespace Rechn {

// The Sun's semi-diameter seen from the Moon, degrees: its upper limb sets
// when its centre stands this far below the horizon.
inline constexpr double TerminatorUpperLimbAltitude = -0.27;

std::vector<SelenographicPoint> TerminatorCurve(double sunAltitude, double subsolarLatitude,
                                                double subsolarLongitude, int points);

} // namespace Rechn
