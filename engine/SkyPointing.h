// SkyPointing: where a telescope must point to see the Moon's centre, or a
// point at given offsets from it, as the observer sees it at one instant:
// the apparent topocentric right ascension and declination, true equator
// and equinox of date (what INDI mounts call EQUATORIAL_EOD_COORD).
//
// PointingAt(latitude, longitude, mjdUT, eastArcsec, northArcsec)
//   Given:     latitude, longitude  the observer (geodetic, degrees, north
//                                   and east positive, at sea level)
//              mjdUT                Modified Julian Date, UT (any fraction)
//              eastArcsec, northArcsec
//                                   the offsets from the Moon's centre on
//                                   the sky, seconds of arc, toward the
//                                   east and the north of the equator of
//                                   date (0, 0: the centre)
//   Returned (SkyPointing):
//      Status               Ok, or BelowHorizon when the Moon's centre is
//                           below the observer's geometric horizon (the
//                           place is still given)
//      RightAscensionHours  [0, 24)
//      DeclinationDegrees
//      CentreRightAscensionHours, CentreDeclinationDegrees
//                           the same for the Moon's centre
//
// PointingAtFormation(latitude, longitude, mjdUT, selenographicLatitude,
//                     selenographicLongitude)
//   The same for a selenographic point (degrees, east positive): its
//   offsets from the centre as the observer sees it (MoonSkyGeometryAt and
//   SelenographicToSky, engine/MoonSkyProjection.h). Status BehindLimb when
//   the point faces away from the observer (the place is still given);
//   BelowHorizon wins over it.
//
// Notes:
//  1. The centre: ObserverGeometryAt's topocentric place (mean equator and
//     equinox of date, the observer on the ellipsoid, positions at TT),
//     moved to the true equator and equinox by the nutation in longitude
//     and obliquity (the four largest IAU 1980 terms, within 0.5" and 0.1"
//     of the full series) in Meeus's first-order form for right ascension
//     and declination. Left out: the Moon's light time (1.3 s, 0.7") and
//     the diurnal aberration (0.3" at most).
//  2. The offsets are standard coordinates on the tangent plane at the
//     centre (ERFA's eraTpsts), exact for any offset: a point 16' from the
//     centre at declination 28 degrees would be off by 2" with the small-
//     angle sum.
//  3. Accuracy against an independent computation (tests/engine/
//     test_sky_pointing.cpp: the Moon's direction and distance from NASA
//     SVS 2020 (DE421), the observer from ERFA (WGS84, IAU 2006/2000A
//     celestial-to-terrestrial matrix) and ERFA's true equator and equinox
//     of date (eraPnm06a), hourly rows of 2020 with the Moon up at three
//     places, 2478 instants): the centre max 12.2", RMS 5.0" (the lunar
//     series' own error, MoonPosition.h Note 2); the offsets against the
//     tangent plane built as vectors, up to 1400" from the centre: below
//     0.0001". A formation relative to the centre (PointingAtFormation),
//     against the point placed on the lunar sphere in the body frame of
//     SVS's sub-Earth point and axis angle and seen from ERFA's observer:
//     max 0.46" (RMS 0.30", 4197 cases: six points from the centre of the
//     disc to 2 degrees inside the limb, at Aachen and Canberra).
//
// References:
//    Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998,
//    chapters 22 (nutation, low accuracy) and 23 (apparent place).
//    IAU SOFA / ERFA, eraTpsts (tangent-plane to spherical).
#pragma once

namespace Rechn {

enum class PointingStatus {
    Ok,
    BelowHorizon,
    BehindLimb,
};

struct SkyPointing {
    PointingStatus Status = PointingStatus::Ok;
    double RightAscensionHours = 0.0;
    double DeclinationDegrees = 0.0;
    double CentreRightAscensionHours = 0.0;
    double CentreDeclinationDegrees = 0.0;
};

SkyPointing PointingAt(double latitude, double longitude, double mjdUT, double eastArcsec = 0.0,
                       double northArcsec = 0.0);

SkyPointing PointingAtFormation(double latitude, double longitude, double mjdUT, double selenographicLatitude,
                                double selenographicLongitude);

// The mount's sidereal rate: degrees of right ascension per second of time
// that an undriven mount gains (360.98564736629 / 86400).
inline constexpr double SiderealDegreesPerSecond = 360.98564736629 / 86400.0;

} // namespace Rechn
