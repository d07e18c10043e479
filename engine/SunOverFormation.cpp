/*
 * Evaluates the Sun's altitude over a lunar place by the spherical cosine rule, tells the morning
 * side from the longitude difference, and reduces the colongitude.
 */
#include "engine/SunOverFormation.h"

#include "engine/AngleHelpers.h"
#include "engine/Constants.h"
#include "engine/Trig.h"

#include <algorithm>
#include <cmath>

namespace Rechn {

double SunAltitudeOverPosition(double b0, double l0, double beta, double lambda)
{
    const double s = Sin(beta * Deg) * Sin(b0 * Deg) + Cos(beta * Deg) * Cos(b0 * Deg) * Cos((lambda - l0) * Deg);
    // The clamp keeps asin defined when rounding pushes s past ±1.
    return std::asin(std::clamp(s, -1.0, 1.0)) / Deg;
}

bool SunRisingOverPosition(double l0, double lambda) { return Sin((lambda - l0) * Deg) < 0; }

double Colongitude(double l0)
{
    double c = std::fmod(90.0 - l0, 360.0);
    if (c < 0)
        c += 360.0;
    // A tiny negative c plus 360 can round to 360; it is folded to 0.
    if (c >= 360.0)
        c = 0.0;
    return c;
}

} // namespace Rechn
