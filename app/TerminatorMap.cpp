/*
 * Finds, for the instant of an observation context, the point of the Moon with the Sun overhead,
 * and from it what the map shows as night and where the terminator runs. SubsolarPointAt feeds
 * both other functions. NightMask tests the Sun's altitude at each disc pixel. TerminatorLine
 * walks the great circle 90 degrees from the subsolar point and projects it onto the map as
 * polylines.
 */
#include "app/TerminatorMap.h"

#include "engine/Constants.h"
#include "engine/ObservationMinute.h"
#include "engine/SubsolarPoint.h"
#include "engine/MapGeometry.h"
#include "engine/SunOverFormation.h"

#include <cmath>

namespace Planner {

using Rechn::Deg;

SubsolarPoint SubsolarPointAt(const Rechn::ObservationContext& context)
{
    // The context is turned into its minute and that minute into a Modified Julian Date, the time
    // argument SubsolarPoint takes.
    return Rechn::SubsolarPoint(Rechn::ModifiedJulianDateOfMinute(Rechn::MinuteOfContext(context)));
}

std::vector<std::uint8_t> NightMask(const SubsolarPoint& s)
{
    // Starts all zero, so pixels outside the disc stay 0; pixel (row, column) sits at row *
    // MapSize + column.
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(MapSize) * MapSize, 0);
    const int c = Rechn::MapDiscCentre, r = Rechn::MapDiscRadius;
    for (int row = 0; row < MapSize; ++row)
        for (int column = 0; column < MapSize; ++column) {
            // Rows count downwards but y counts upwards from the centre: row 0 gives y = c.
            const double x = column - c, y = c - row;
            // The rim itself counts as outside.
            if (x * x + y * y >= static_cast<double>(r) * r)
                continue;
            const Rechn::SelenographicPoint p = Rechn::MapToSelenographic(x, y);
            // A negative altitude puts the Sun below that point's horizon, which is night.
            if (Rechn::SunAltitudeOverPosition(s.Latitude, s.Longitude, p.Latitude, p.Longitude) < 0)
                mask[static_cast<std::size_t>(row) * MapSize + column] = 1;
        }
    return mask;
}

std::vector<std::vector<MapPixel>> TerminatorLine(const SubsolarPoint& s)
{
    // Two unit vectors perpendicular to the subsolar direction span the circle.
    const double b0 = s.Latitude * Deg, l0 = s.Longitude * Deg;
    // s is the unit vector to the subsolar point, u points east in the equator, and v = s x u.
    // Both u and v are perpendicular to s, so cos a u + sin a v sweeps the circle. Example:
    // subsolar (0, 0) gives s = (1,0,0), u = (0,1,0), v = (0,0,1); a = 0 is longitude 90, a = 90
    // the north pole.
    const double sx = std::cos(b0) * std::cos(l0), sy = std::cos(b0) * std::sin(l0), sz = std::sin(b0);
    const double ux = -std::sin(l0), uy = std::cos(l0), uz = 0.0;               // east, in the equator
    const double vx = sy * uz - sz * uy, vy = sz * ux - sx * uz, vz = sx * uy - sy * ux; // s x u
    std::vector<std::vector<MapPixel>> lines(1);
    const double c = Rechn::MapDiscCentre, r = Rechn::MapDiscRadius;
    // 361 samples: k = 360 repeats k = 0 and so closes the loop.
    for (int k = 0; k <= 360; ++k) {
        const double a = k * Deg;
        const double x = std::cos(a) * ux + std::sin(a) * vx, y = std::cos(a) * uy + std::sin(a) * vy,
                     z = std::cos(a) * uz + std::sin(a) * vz;
        // The clamp keeps rounding just past 1 inside asin's domain.
        const double latitude = std::asin(std::fmax(-1.0, std::fmin(1.0, z))) / Deg;
        const double longitude = std::atan2(y, x) / Deg;
        // The map shows latitudes and longitudes within 90 degrees of its
        // centre; the longitude difference is taken the short way round.
        double dLon = std::remainder(longitude - Rechn::MapCentreLongitude, 360.0);
        const bool onMap = std::fabs(latitude - Rechn::MapCentreLatitude) <= 90.0 && std::fabs(dLon) <= 90.0;
        // Leaving the hemisphere ends the current polyline; a new one is opened only if the
        // current one has points, so no empty ones pile up.
        if (!onMap) {
            if (!lines.back().empty())
                lines.emplace_back();
            continue;
        }
        // Centre longitude plus the short difference keeps longitudes continuous across the 180
        // degree seam.
        const Rechn::MapOffset o = Rechn::SelenographicToMap(latitude, Rechn::MapCentreLongitude + dLon);
        if (o.X * o.X + o.Y * o.Y > r * r) {
            if (!lines.back().empty())
                lines.emplace_back();
            continue;
        }
        // Row = c - o.Y turns the upward offset back into a downward row.
        lines.back().push_back({c + o.X, c - o.Y});
    }
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

} // namespace Planner
