// MapToSelenographic, SelenographicToMap: the Moon map's geometry, pixel
// offsets from the disc centre against selenographic coordinates.
//
// MapToSelenographic(x, y)
//   Given:     x, y  offsets in pixels of a map point from the disc centre
//                    (MapDiscCentre, MapDiscCentre), x to the right, y
//                    upwards; inside the disc (x^2 + y^2 < MapDiscRadius^2)
//   Returned:        latitude and longitude, degrees (SelenographicPoint):
//                    phi = asin(y / r), longitude = asin(x / (r cos phi)),
//                    latitude = phi + 7.35, longitude + 6.33333333333333,
//                    with r = MapDiscRadius (the map's centre lies at
//                    7.35 N, 6.333 E)
//
// SelenographicToMap(latitude, longitude)
//   Returned:        the inverse, the offsets (x, y) of a selenographic
//                    position (MapOffset), defined where
//                    |latitude - 7.35| <= 90 and |longitude - 6.333| <= 90
//
// Notes:
//  1. Deliberate quirk: the centre's latitude and longitude are added to
//     those of an orthographic view centred on 0 N, 0 E instead of turning
//     the sphere. Against a true orthographic view centred on 7.35 N,
//     6.333 E the point differs by up to 3.7 degrees within 0.8 of the
//     radius and 9.7 degrees at the limb (every second pixel of the disc).
//     The map picture (tools/assets), the picked points and the drawn
//     markers all go through this pair, which are exact inverses of each
//     other, so they agree with each other on the map.
//  2. The map picture and its markers, for every file that draws or reads
//     map pixels: MapSize square, the disc centred on (MapDiscCentre,
//     MapDiscCentre) with MapDiscRadius. A marker picture is MapMarkerSize
//     square and marks the point (MapMarkerCentre, MapMarkerCentre) inside
//     it; a marker stays whole on the map, so its corner runs from 0 to
//     MapSize - MapMarkerSize (379) and the point it marks from
//     FirstReachablePixel to LastReachablePixel, 11 to 390 (the centre is
//     one pixel right of and below the marker's middle: 11 pixels of the
//     marker lie before it, 10 after).
#pragma once

namespace Rechn {

inline constexpr int MapSize = 401;       // pixels, width and height of the picture
inline constexpr int MapDiscCentre = 200; // pixel column and row of the disc centre
inline constexpr int MapDiscRadius = 193; // pixels
inline constexpr double MapCentreLatitude = 7.35;              // degrees, at the disc centre
inline constexpr double MapCentreLongitude = 6.33333333333333; // degrees
inline constexpr int MapMarkerSize = 22;
inline constexpr int MapMarkerCentre = 11;
inline constexpr int FirstReachablePixel = MapMarkerCentre;                          // 11
inline constexpr int LastReachablePixel = MapSize - MapMarkerSize + MapMarkerCentre; // 390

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
