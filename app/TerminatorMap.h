// TerminatorMap: where the map shows night, and the terminator line, for an
// instant.
//
// SubsolarPointAt(context)
//   The subsolar point (selenographic latitude and longitude, degrees) of
//   the context's instant, from the physical ephemerides.
//
// NightMask(subsolar)
//   One byte per pixel of the 401 x 401 map, row by row from the top: 1
//   where the disc point (MapToSelenographic of its offset from the centre
//   (200, 200), y upwards) has the Sun below its horizon, 0 in daylight and
//   outside the disc (x^2 + y^2 >= 193^2).
//
// TerminatorLine(subsolar)
//   The great circle 90 degrees from the subsolar point, one point per
//   degree, carried onto the map by SelenographicToMap (the inverse of
//   MapToSelenographic): polylines in map pixels (column, row), broken where
//   the circle leaves the map's hemisphere.
#pragma once

#include "engine/MapGeometry.h"
#include "engine/ObservationContext.h"

#include <cstdint>
#include <vector>

namespace Planner {

// The point of the Moon with the Sun in its zenith, degrees.
using SubsolarPoint = Rechn::SelenographicPoint;

struct MapPixel {
    double Column = 0.0;
    double Row = 0.0;
};

using Rechn::MapSize; // pixels, width and height (engine/MapGeometry.h)

SubsolarPoint SubsolarPointAt(const Rechn::ObservationContext& context);
std::vector<std::uint8_t> NightMask(const SubsolarPoint& subsolar);
std::vector<std::vector<MapPixel>> TerminatorLine(const SubsolarPoint& subsolar);

} // namespace Planner
