// SunPosition: the Sun's geocentric ecliptic coordinates for a time T.
//
// Given   T  Julian centuries since J2000.0 (JulianCenturies, no Delta T)
// Returns SunLongitude (degrees, mean equinox of date, [0, 360)),
//         SunLatitude (degrees), SunDistance (astronomical units).
//
// An analytic series: the Earth's Keplerian motion and the perturbations by
// Venus, Mars, Jupiter and Saturn (SunTermTable, 52 rows), five Moon terms
// and four long-period terms. Cosines and sines of the table arguments come
// from multiple-angle tables built by complex multiplication.
// Accuracy: about 1" in longitude against a full theory over 1900-2100.
#pragma once

namespace Rechn {

struct SunPositionResult {
    double SunLongitude = 0.0; // degrees
    double SunLatitude = 0.0;  // degrees
    double SunDistance = 0.0;  // astronomical units
};

SunPositionResult SunPosition(double T);

} // namespace Rechn
