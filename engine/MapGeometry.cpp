/*
 * Converts between map pixel offsets and selenographic degrees by an orthographic view around 0 N,
 * 0 E, then shifts by the map centre's coordinates; the two functions undo each other.
 */
#include "engine/MapGeometry.h"

#include "engine/Constants.h"
#include "engine/Trig.h"

#include <cmath>

namespace Rechn {

namespace {

constexpr long double CentreLatitude = MapCentreLatitude;   // degrees
constexpr long double CentreLongitude = MapCentreLongitude; // degrees
constexpr long double Radius = MapDiscRadius;                // pixels

} // namespace

SelenographicPoint MapToSelenographic(double x, double y)
{
    const long double phi = Asin(y / Radius) / Deg;
    // Example: y = 96.5 of 193 gives phi = 30, so latitude 37.35, and x is scaled by that row's
    // half-width Radius cos 30.
    const long double longitude = Asin(x / (Radius * Cos(phi * Deg))) / Deg;
    return {static_cast<double>(phi + CentreLatitude), static_cast<double>(longitude + CentreLongitude)};
}

MapOffset SelenographicToMap(double latitude, double longitude)
{
    const long double phi = (latitude - CentreLatitude) * Deg;
    const long double lambda = (longitude - CentreLongitude) * Deg;
    return {static_cast<double>(Radius * Cos(phi) * Sin(lambda)), static_cast<double>(Radius * Sin(phi))};
}

} // namespace Rechn
