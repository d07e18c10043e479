// MapPick: what a rectangle drawn on the Moon map proposes for a new
// formation.
//
// ProposeFromFrame(left, top, right, bottom)
//   Given:     the corners of the drawn frame, map pixels (origin at the
//              map's top-left corner, rows downwards; either order)
//   Returned:  the selenographic latitude and longitude of the frame's
//              centre, rounded to the nearest whole degree (halves to even);
//              none where the centre lies on or beyond the disc's limb
//              (distance from the disc centre >= MapDiscRadius)
//
// The centre is the start corner plus half the frame's extent, the halves
// truncated toward zero, the pixel the definition pointer shows.
#pragma once

#include <optional>

namespace App {

struct MapProposal {
    long long Latitude = 0;  // whole degrees, north positive
    long long Longitude = 0; // whole degrees, east positive
};

std::optional<MapProposal> ProposeFromFrame(int startColumn, int startRow, int endColumn, int endRow);

} // namespace App
