// The Moon map's geometry: pixel offsets from the disc centre and
// selenographic coordinates.
//
// MapToSelenographic(x, y)
//   x, y  offsets in pixels of a map point from the disc centre (200, 200),
//         x to the right, y upwards; inside the disc (x^2 + y^2 < 193^2).
//   Returns latitude and longitude in degrees:
//     phi = asin(y / 193), longitude = asin(x / (193 cos phi)),
//     latitude = phi + 7.35, longitude + 6.33333333333333
//   (the map's centre lies at 7.35° N, 6.333° E).
//
// SelenographicToMap(latitude, longitude)
//   The inverse: the offsets (x, y) of a selenographic position, defined
//   where |latitude - 7.35| <= 90 and |longitude - 6.333..| <= 90.
//
#pragma once

namespace Rechn {

struct SelenographicPoint {
    double Latitude = 0.0;  // degrees
    double Longitude = 0.0; // degrees
};

struct MapOffset {
    double X = 0.0; // pixels, to the right of the centre
    double Y = 0.0; // pixels, above the centre
};

SelenographicPoint MapToSelenographic(double x, double y);
MapOffset SelenographicToMap(double latitude, double longitude);

} // namespace Rechn
