#include "MapGeometry.h"

#include "Constants.h"

#include <cmath>

namespace Rechn {

namespace {

constexpr long double CentreLatitude = 7.35L;               // degrees
constexpr long double CentreLongitude = 6.33333333333333L;  // degrees
constexpr long double Radius = MapDiscRadius;                // pixels

} // namespace

SelenographicPoint MapToSelenographic(double x, double y)
{
    const long double phi = std::asin(y / Radius) / Deg;
    const long double longitude = std::asin(x / (Radius * std::cos(phi * Deg))) / Deg;
    return {static_cast<double>(phi + CentreLatitude), static_cast<double>(longitude + CentreLongitude)};
}

MapOffset SelenographicToMap(double latitude, double longitude)
{
    const long double phi = (latitude - CentreLatitude) * Deg;
    const long double lambda = (longitude - CentreLongitude) * Deg;
    return {static_cast<double>(Radius * std::cos(phi) * std::sin(lambda)), static_cast<double>(Radius * std::sin(phi))};
}

} // namespace Rechn
