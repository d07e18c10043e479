#include "HeightTrust.h"

#include <algorithm>
#include <cmath>

namespace App {

namespace {

constexpr double Degree = 0.017453292519943295;
constexpr double HalfSynodicMonth = 14.765295138888889;
// Farther from the terminator than this the shadows are too short to time.
constexpr double FarFromTerminator = 20.0;

} // namespace

double SunAltitudeOverFormation(const MeasurementSky& sky, double beta, double lambda)
{
    // While the Moon waxes the Sun rises over the terminator shown, so the
    // subsolar point lies 90 degrees east of it; while it wanes, 90 west.
    const bool waxing = sky.MoonAge < HalfSynodicMonth;
    const double subsolarLongitude = sky.TerminatorLongitude + (waxing ? 90.0 : -90.0);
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
