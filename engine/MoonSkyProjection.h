// SelenographicToSky, SkyToSelenographic, PointToSky, SkyToPoint: the Moon
// as the observer sees it, a selenographic point and its offset on the sky from the
// centre of the disc.
//
// SelenographicToSky(latitude, longitude, geometry, heightKm = 0)
//   Given:     latitude, longitude  selenographic, degrees (east positive)
//              geometry             MoonSkyGeometry of the instant
//              heightKm             the point's height above the sphere
//   Returned:  Status   Ok, or BehindLimb when the point faces away from
//                       the observer (the offset is still filled in)
//              Offset   North, East: seconds of arc on the sky from the
//                       centre of the disc, celestial north and east
//
// SkyToSelenographic(north, east, geometry)
//   Given:     north, east  seconds of arc from the centre of the disc
//   Returned:  Status       Ok, or NotOnMoon beyond the limb
//              Latitude, Longitude  degrees; longitude in (-180, 180]
//
// PointToSky(point, geometry)
//   The offset of any point given in selenographic axes (km from the Moon's
//   centre: x to latitude 0 longitude 0, y to longitude 90 east, z to the
//   north pole). SkyToPoint is its inverse onto the sphere (km).
//
// Notes:
//   1. The view is the observer's: a point's offset is the standard
//      (tangent-plane) coordinate of the line from the observer to it,
//      about the line to the Moon's centre at the distance D, in the frame
//      of the sub-Earth point (the projected lunar north turned by the axis
//      position angle P from celestial north through east). For D >> R it
//      is the orthographic view from the sub-Earth point scaled by
//      206264.8"/D per km; the perspective adds up to R/D = 0.45 % near the
//      centre of the disc, which is kept because a calibration from
//      formations near the centre would otherwise be off by as much in
//      scale. Selenographic east (Mare Crisium) lies on the celestial west
//      side of the disc.
//   2. Accuracy: against the ray-traced pictures of tests/photo (rotation
//      matrices and ray casting of their own) a point's offset agrees to
//      1e-9" (tests/photo/test_photo_projection.cpp); the inverse returns
//      the latitude and longitude to 1e-9 degree on the visible disc. The
//      offsets are a view only: the sub-Earth point, axis angle and distance
//      come from MoonSkyGeometryAt with their own accuracy.
//   3. PointToSky and SelenographicToSky give offsets for any point in front
//      of the observer; only SelenographicToSky tells whether it is hidden.

// References:
//    Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998,
//    chapter 53 (librations and the position angle of the axis).
#pragma once

#include "engine/MoonSkyGeometry.h"

#include <array>

namespace Rechn {

using MoonVector = std::array<double, 3>; // selenographic axes, km or unit

struct SkyOffset {
    double North = 0.0; // seconds of arc
    double East = 0.0;  // seconds of arc
};

enum class MoonSkyStatus { Ok, BehindLimb, NotOnMoon };

struct SkyPointResult {
    MoonSkyStatus Status = MoonSkyStatus::Ok;
    SkyOffset Offset;
};

struct SelenographicResult {
    MoonSkyStatus Status = MoonSkyStatus::Ok;
    double Latitude = 0.0;  // degrees
    double Longitude = 0.0; // degrees
};

struct MoonSkyPoint {
    MoonSkyStatus Status = MoonSkyStatus::Ok;
    MoonVector Point{}; // km
};

SkyPointResult SelenographicToSky(double latitude, double longitude, const MoonSkyGeometry& geometry,
                                  double heightKm = 0.0);
SelenographicResult SkyToSelenographic(double north, double east, const MoonSkyGeometry& geometry);
SkyOffset PointToSky(const MoonVector& pointKm, const MoonSkyGeometry& geometry);
MoonSkyPoint SkyToPoint(const SkyOffset& offset, const MoonSkyGeometry& geometry);
MoonVector SelenographicDirection(double latitude, double longitude);
MoonVector ObserverDirection(const MoonSkyGeometry& geometry);

} // namespace Rechn
