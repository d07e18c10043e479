// ObserverGeometry: the Moon as one observer sees it at one instant: the
// point of the Moon facing the observer, the axis angle on the observer's
// sky, the distance, the drift across an undriven telescope, and the exact
// subsolar point.
//
// ObserverGeometryAt(latitude, longitude, mjdUT)
//   Given:     latitude, longitude  the observer (geodetic, degrees, north
//                                   and east positive, at sea level)
//              mjdUT                Modified Julian Date, UT; the
//                                   positions at TT (DeltaT.h)
//   Returned (ObserverGeometry), degrees unless said:
//      SubObserverLatitude, SubObserverLongitude
//                     the topocentric librations: the selenographic point
//                     on the line from the Moon's centre to the observer
//      AxisPositionAngle  P of the Moon's axis on the observer's sky, from
//                     the north of the mean equator of date through the
//                     east, [0, 360)
//      DistanceKm     observer to the Moon's centre
//      RightAscension, Declination  topocentric, mean equator and equinox
//                     of date
//      Altitude       topocentric, geometric (no refraction)
//      DriftRate      seconds of arc on the sky per second of time: the
//                     rate of the topocentric hour angle (the sidereal
//                     turn less the rate of the topocentric right
//                     ascension, from the positions 5 s before and after)
//                     times cos(topocentric declination)
//      Subsolar       SubsolarPoint.h
//
// ObserverGeometryAt(context)
//   The same for the context's place and minute (MEZ).
//
// Notes:
//  1. The observer stands on the Earth's ellipsoid (equatorial radius
//     6378.169 km, flattening 1/298.257); the observer's vector at the mean
//     sidereal time is taken from the Moon's geocentric vector, both in the
//     mean ecliptic and equator of date; the topocentric direction then
//     goes through the same lunar orientation (LunarFrame.h) as the
//     geocentric one. The parallax moves the sub-observer point by up to
//     about 1 degree from the sub-Earth point, the axis angle by up to
//     about 0.5 degree, and the drift by up to about 1.5 %.
//  2. Accuracy against an independent computation (tests/engine/
//     test_observer_geometry.cpp: the lunar body frame from NASA SVS 2020's
//     sub-Earth point and axis angle, ERFA's eraMoon98 and Earth rotation,
//     the observer's vector carried into that frame), 1775 instants of
//     2020 at 50.8 N, 35.3 S and the equator with the Moon up:
//     sub-observer latitude max 0.0072 (RMS 0.0030), longitude max 0.0021
//     (RMS 0.0011), axis angle max 0.0069 (RMS 0.0036) degree; distance
//     max 51 km (the lunar series' own error, 0.013 %); drift max 0.062 %
//     (RMS 0.033 %). The subsolar point: SubsolarPoint.h.
//
// References:
//    Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998,
//    chapters 11 (the observer on the ellipsoid), 40 (parallax) and 53.
#pragma once

#include "engine/MapGeometry.h"
#include "engine/ObservationContext.h"

namespace Rechn {

struct ObserverGeometry {
    double SubObserverLatitude = 0.0;  // degrees
    double SubObserverLongitude = 0.0; // degrees, (-180, 180]
    double AxisPositionAngle = 0.0;    // degrees, [0, 360)
    double DistanceKm = 0.0;
    double RightAscension = 0.0; // degrees, topocentric
    double Declination = 0.0;    // degrees, topocentric
    double Altitude = 0.0;       // degrees, topocentric
    double DriftRate = 0.0;      // seconds of arc per second of time
    SelenographicPoint Subsolar; // degrees
};

ObserverGeometry ObserverGeometryAt(double latitude, double longitude, double mjdUT);
ObserverGeometry ObserverGeometryAt(const ObservationContext& context);

} // namespace Rechn
