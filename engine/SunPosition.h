// SunPosition: the Sun's geocentric ecliptic longitude, latitude and
// distance from an analytic series.
//
// Given:
//    T             Julian centuries since J2000.0 (JulianCenturies: UT, no
//                  Delta T)
//
// Returned (SunPositionResult):
//    SunLongitude  degrees, mean ecliptic and equinox of date, [0, 360);
//                  geometric (no aberration, no nutation)
//    SunLatitude   degrees
//    SunDistance   astronomical units
//
// Notes:
//  1. The method: the Earth's Keplerian motion as a series in its mean
//     anomaly M3 with the perturbations by Venus, Mars, Jupiter and Saturn
//     (SunTermTable, 52 rows in four groups), five terms caused by the
//     Moon and four long-period terms of the longitude. Cosines and sines
//     of the multiples of the mean anomalies come from complex products.
//  2. Accuracy, measured against libnova 0.16's VSOP87 (4000 instants
//     1900-2100, carried from J2000 to the mean equinox of date with the
//     IAU 1976 precession; tests/engine/test_crosscheck_libnova.cpp):
//     longitude max 2.8", latitude max 0.23", distance max 2.6e-6 au.
//  3. UT stands for TT: at the Delta T of 1960-2025 (33 to 69 s) this
//     places the Sun at most 2.9" behind its true longitude.
//  4. A longitude that rounds up to 360 is returned as the double below
//     360.
//
// References:
//    Montenbruck, O., Pfleger, T., Astronomy on the Personal Computer,
//    Springer (the solar series with the planetary perturbations).
//    Bretagnon, P., Francou, G., VSOP87 (the reference of Note 2).
#pragma once

namespace Rechn {

struct SunPositionResult {
    double SunLongitude = 0.0; // degrees
    double SunLatitude = 0.0;  // degrees
    double SunDistance = 0.0;  // astronomical units
};

SunPositionResult SunPosition(double T);

} // namespace Rechn
