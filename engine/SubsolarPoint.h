// SubsolarPoint: the point of the Moon with the Sun in its zenith, from the
// vector between the Moon and the Sun.
//
// SubsolarPoint(mjdUT)
//   Given:     mjdUT   Modified Julian Date, UT; the positions are taken at
//                      TT (DeltaT.h)
//   Returned (SelenographicPoint of MapGeometry.h): latitude and longitude
//                      (east positive, (-180, 180]) of the subsolar point,
//                      degrees.
//
// SubsolarPointOf(terms, moon, sun)
//   The same from positions already computed: the orientation of the Moon
//   (LunarFrame.h), MoonPosition and SunPosition of one T.
//
// Notes:
//  1. The direction from the Sun to the Moon is the Moon's geocentric
//     vector (series longitude, latitude and distance) less the Sun's
//     (longitude, latitude and distance in Earth radii), both of the mean
//     ecliptic and equinox of date, so no nutation is subtracted; the
//     selenographic point facing the Sun follows through the same
//     librations as the sub-Earth point. The physical ephemerides of the
//     report (PhysicalEphemerides.h) take the Moon's heliocentric longitude
//     as the Sun's longitude + 180 degrees instead, which leaves out the
//     term (Delta / R) cos(beta) sin(lambda_sun - lambda) of up to 0.157
//     degree, largest at the quarters; the report keeps that value, every
//     routine that follows the real sky (the geometric height, the
//     terminator map, the planner) uses this one.
//  2. Accuracy against NASA SVS's hourly table of 2020 (JPL ephemerides,
//     8785 instants, the table's principal-axis frame turned by its 78.56"
//     tilt; tests/engine/test_libration_nasa.cpp prints the figures):
//     longitude max 0.0054, RMS 0.0042 degree (a constant 0.0042 of it:
//     the aberration of the sunlight at the Moon, 20", which is left
//     out); latitude max 0.0061, RMS 0.0026 degree. The report's value
//     differs from the table by up to 0.162 degree (RMS 0.105) in
//     longitude.
//
// References:
//    Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998,
//    chapter 53.
//    Wright, E., Moon Phase and Libration 2020, NASA Scientific
//    Visualization Studio (the reference table of the test).
#pragma once

#include "engine/LunarFrame.h"
#include "engine/MapGeometry.h"
#include "engine/MoonPosition.h"
#include "engine/SunPosition.h"

namespace Rechn {

SelenographicPoint SubsolarPoint(double mjdUT);
SelenographicPoint SubsolarPointOf(const LibrationTerms& terms, const MoonPositionResult& moon,
                                   const SunPositionResult& sun);

} // namespace Rechn
