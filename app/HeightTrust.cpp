#include "app/HeightTrust.h"

#include <algorithm>
#include <cmath>

namespace App {

namespace {

constexpr double Degree = 0.017453292519943295;
constexpr double SynodicMonth = 29.530590277777778;
// Farther from the terminator than this the shadows are too short to time.
constexpr double FarFromTerminator = 20.0;

} // namespace

double SunAltitudeOverFormation(const MeasurementSky& sky, double beta, double lambda)
{
    // The subsolar point lies 90 degrees east or west of the terminator
    // shown. The phase tells which: the subsolar longitude runs from 180
    // degrees at new Moon through 90 (first quarter) and 0 (full Moon) to
    // -90 (last quarter). The program's Moon age reads 0 one day after new
    // Moon, hence the day added; of the two candidates the one nearer the
    // phase's estimate is taken (they lie 180 degrees apart).
    const double age = std::fmod(sky.MoonAge + 1.0, SynodicMonth);
    const double estimate = 180.0 - 360.0 * age / SynodicMonth;
    const auto distance = [estimate](double longitude) {
        const double d = std::fmod(std::fabs(longitude - estimate), 360.0);
        return d > 180.0 ? 360.0 - d : d;
    };
    const double east = sky.TerminatorLongitude + 90.0;
    const double west = sky.TerminatorLongitude - 90.0;
    const double subsolarLongitude = distance(east) <= distance(west) ? east : west;
    const double b = beta * Degree;
    const double b0 = sky.SunSelenographicLatitude * Degree;
    const double cosDistance =
        std::sin(b) * std::sin(b0) + std::cos(b) * std::cos(b0) * std::cos((lambda - subsolarLongitude) * Degree);
    return 90.0 - std::acos(std::clamp(cosDistance, -1.0, 1.0)) / Degree;
}

std::string HeightTrustNote(const MeasurementSky& sky, double beta, double lambda)
{
    if (sky.MoonAltitude < 0)
        return "Mond unter dem Horizont: Messung nicht möglich";
    const double sunAltitude = SunAltitudeOverFormation(sky, beta, lambda);
    if (sunAltitude < 0)
        return "Objekt liegt im Dunkeln: Messung nicht möglich";
    if (sunAltitude > FarFromTerminator)
        return "Objekt mehr als 20° vom Terminator entfernt: Höhe unsicher";
    return {};
}

} // namespace App
