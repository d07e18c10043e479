/*
 * Turns a frame drawn on the map into a proposed formation position. The frame's centre pixel is
 * moved to disc-centred coordinates, converted to selenographic degrees and rounded.
 */
#include "app/MapPick.h"

#include "engine/MapGeometry.h"

#include <cmath>

namespace App {

std::optional<MapProposal> ProposeFromFrame(int startColumn, int startRow, int endColumn, int endRow)
{
    const int column = startColumn + (endColumn - startColumn) / 2;
    const int row = startRow + (endRow - startRow) / 2;
    const int x = column - Rechn::MapDiscCentre;
    // Map rows grow downwards, so y is flipped to count upwards from the disc centre.
    const int y = Rechn::MapDiscCentre - row;
    if (std::sqrt(static_cast<double>(x * x + y * y)) >= Rechn::MapDiscRadius)
        return std::nullopt;
    const Rechn::SelenographicPoint point = Rechn::MapToSelenographic(x, y);
    return MapProposal{static_cast<long long>(std::nearbyint(point.Latitude)),
                       static_cast<long long>(std::nearbyint(point.Longitude))};
}

} // namespace App
