// MoonEcliptic: the abridged lunar series.
//
// Given   T  Julian centuries since J2000.0
// Returns Longitude (degrees, mean equinox of date, [0, 360)),
//         Latitude (degrees), Distance (Earth radii).
//
// Five fundamental arguments with long-period corrections, the 104-row
// SolarTermTable (longitude, argument of latitude, latitude factor,
// parallax), the 10-row LatitudeTermTable and eleven PlanetaryTerms.
// Arcseconds per radian: 206264.81 (not the nutation's 206264.8062).
// Accuracy: some arcseconds in longitude against ELP 2000-82B.
#pragma once

namespace Rechn {

struct MoonEclipticResult {
    double Longitude = 0.0; // degrees
    double Latitude = 0.0;  // degrees
    double Distance = 0.0;  // Earth radii
};

MoonEclipticResult MoonEcliptic(double T);

} // namespace Rechn
