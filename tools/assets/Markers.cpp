#include "tools/assets/Markers.h"

#include <cstdlib>

namespace AssetTools {

namespace {

// The marker lines run from 1 to 21, ten pixels on each side of the centre.
constexpr int First = 1;
constexpr int Last = 21;
// Cursor1 leaves the centre open: nothing within this distance of it.
constexpr int OpenRadius = 3;

QImage EmptyMarker()
{
    QImage marker(MarkerSize, MarkerSize, QImage::Format_ARGB32);
    marker.fill(Qt::transparent);
    return marker;
}

// Dots alternate magenta and purple; pixels at the same distance from the
// centre get the same colour, so the marker is symmetric.
QRgb DotColour(int distance)
{
    return distance % 2 == 0 ? MarkerMagenta : MarkerPurple;
}

} // namespace

QImage MakeCursor1()
{
    QImage marker = EmptyMarker();
    for (int p = First; p <= Last; ++p) {
        const int distance = std::abs(p - MarkerCentre);
        if (distance <= OpenRadius)
            continue;
        marker.setPixel(p, MarkerCentre, DotColour(distance));
        marker.setPixel(MarkerCentre, p, DotColour(distance));
    }
    return marker;
}

QImage MakeCursor2()
{
    QImage marker = EmptyMarker();
    for (int p = First; p <= Last; ++p) {
        // Along the outline the colours alternate with the checkerboard parity.
        marker.setPixel(p, First, DotColour(p + First));
        marker.setPixel(p, Last, DotColour(p + Last));
        marker.setPixel(First, p, DotColour(p + First));
        marker.setPixel(Last, p, DotColour(p + Last));
    }
    return marker;
}

QImage MakeCursor3()
{
    QImage marker = EmptyMarker();
    for (int p = First; p <= Last; ++p) {
        marker.setPixel(p, MarkerCentre, MarkerRed);
        marker.setPixel(MarkerCentre, p, MarkerRed);
    }
    return marker;
}

} // namespace AssetTools
