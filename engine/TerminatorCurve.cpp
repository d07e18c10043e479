/*
 * Computes the circle of selenographic points where the Sun stands at a given altitude. It builds
 * an orthonormal frame around the subsolar direction, sweeps an angle once around it, and converts
 * each unit vector to latitude and longitude in degrees.
 */
#include "engine/TerminatorCurve.h"

#include "engine/Constants.h"

#include <cmath>

namespace Rechn {

std::vector<SelenographicPoint> TerminatorCurve(double sunAltitude, double subsolarLatitude,
                                                double subsolarLongitude, int points)
{
    std::vector<SelenographicPoint> curve;
    // `!(x < 90)` also rejects a NaN altitude, so the result is empty for it as well.
    if (points < 3 || !(std::fabs(sunAltitude) < 90))
        return curve;
    const double b = subsolarLatitude * Deg, l = subsolarLongitude * Deg;
    // s towards the subsolar point; p and q complete it to a right-handed
    // frame (p towards increasing latitude, q towards increasing longitude).
    const double s[3] = {std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b)};
    const double p[3] = {-std::sin(b) * std::cos(l), -std::sin(b) * std::sin(l), std::cos(b)};
    const double q[3] = {-std::sin(l), std::cos(l), 0.0};
    const double sinA = std::sin(sunAltitude * Deg), cosA = std::cos(sunAltitude * Deg);
    curve.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        // Points are evenly spaced, and the last stops one step short of a full turn: 4 points
        // give t = 0, 90, 180 and 270 degrees.
        const double t = TwoPi * i / points;
        double u[3];
        for (int k = 0; k < 3; ++k)
            u[k] = sinA * s[k] + cosA * (std::cos(t) * p[k] + std::sin(t) * q[k]);
        // Latitude comes from atan2(z, hypot(x, y)), which stays stable near the poles. Longitude
        // comes from atan2(y, x), which lies in (-180, 180].
        curve.push_back({std::atan2(u[2], std::hypot(u[0], u[1])) / Deg, std::atan2(u[1], u[0]) / Deg});
    }
    return curve;
}

} // namespace Rechn
